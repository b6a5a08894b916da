#include "app/WindowedGame.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AutoQuality.h"
#include "app/Console.h"
#include "app/ConsoleOverlay.h"
#include "app/FocusPause.h"
#include "app/GameBoot.h"
#include "app/ScreenshotCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/device/AudioDevice.h"
#include "engine/device/Window.h"
#include "engine/device/WindowInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Config.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "game/autoplay/AutoplayRun.h"
#include "game/menus/MenuPictures.h"

namespace hs {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (window drag, breakpoint) is not a leap in game time
// A screenshot run plays its game time at full speed and draws only the frames
// this close to the shot (the camera settles on what it follows in them).
constexpr double kShotDrawnFor = 2.0;

// Runs the script's commands; false when it cannot be read. Answers go to
// standard output as in headless runs.
bool runScript(Console& console, const std::string& path, bool& ranAny) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "heavysite: cannot read script " << path << "\n";
    return false;
  }
  for (std::string line; !console.quitRequested() && std::getline(in, line);) {
    std::string answer = console.execute(line);
    if (answer.empty()) continue;
    ranAny = true;
    std::cout << answer << std::endl;
  }
  return true;
}

class Session {
public:
  Session(Window& window, Renderer& renderer)
      : window_(window), renderer_(renderer), input_(window), overlay_(console_) {
    Application::setUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    Haptics::setRumbleHook(
        [this](float strength, float seconds) { return input_.gamepads().rumble(strength, seconds); });
    setScreenshotTaker(
        [this](const std::string& path, std::string& error) { return renderer_.captureFrame().savePng(path, &error); });
    setPictureTaker([this](const std::string& path, int width, int height, std::string& error) {
      return renderer_.captureWorld({width, height}).savePng(path, &error);
    });
  }
  ~Session() {
    MenuPictures::setPainter("", {});
    setPictureTaker(nullptr);
    setScreenshotTaker(nullptr);
    Haptics::setRumbleHook(nullptr);
    Application::setUrlOpener(nullptr);
  }

  bool start(const LaunchOptions& o) {
    // Pictures of scripted runs stay the same whatever this machine measured.
    measureQuality_ = o.screenshot.empty() && !AutoQuality::applyStored();
    console_.onFirstCommandNotLoad = loadStartScene;
    bool ranAny = false;
    if (!o.script.empty() && !runScript(console_, o.script, ranAny)) return false;
    if (!o.autoplayMode.empty()) return startAutoplay(o);
    if (!ranAny) loadStartScene();
    console_.onFirstCommandNotLoad = nullptr;
    return true;
  }

  int loop(const LaunchOptions& o) {
    bool shooting = !o.screenshot.empty();
    shooting_ = shooting;
    input_.setKeyboardEnabled(!shooting);
    input_.setPointerEnabled(!shooting);
    double played = 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!input_.closeRequested() && !console_.quitRequested() && !Application::quitRequested()) {
      if (shooting && played + 1e-6 >= o.screenshotAfter) return shoot(o.screenshot);
      pumpEvents();
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = shooting ? kStep
                          : std::min(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()),
                                     kLongestFrame);
      last = now;
      input_.update();
      playAutopilot(dt);
      Engine::get().tick(dt);
      played += dt;
      if (!shooting || played + kShotDrawnFor >= o.screenshotAfter) {
        renderer_.renderFrame(input_.look(renderer_.uiViewport()), [this] { overlay_.draw(); });
        noteFirstFrame();
      }
      overlay_.runPending();
      if (!window_.vsynced() && !shooting) pace(now);
    }
    return 0;
  }

private:
  // A demo a person can watch: the autopilot plays the level in the window.
  bool startAutoplay(const LaunchOptions& o) {
    AutoplayOptions a{o.autoplayMode, o.autoplayLevel, o.autoplaySeed, o.autoplayPro};
    autoplay_ =
        std::make_unique<AutoplayRun>(a, [](const nlohmann::json& line) { std::cout << line.dump() << std::endl; });
    console_.onFirstCommandNotLoad = nullptr;
    if (autoplay_->begin()) return true;
    std::cerr << "heavysite: " << autoplay_->error() << "\n";
    return false;
  }

  void playAutopilot(float dt) {
    if (!autoplay_ || autoplay_->over()) return;
    autoplay_->beforeFrame(dt);
    if (autoplay_->over()) std::cout << autoplay_->result().dump() << std::endl;
  }

  void pumpEvents() {
    input_.pump(renderer_.uiViewport(), [this](const SDL_Event& e) {
      if (e.type == SDL_TEXTINPUT && std::strchr(e.text.text, '`')) return true;  // the console key types nothing
      // A player who switches away finds the mission paused. Scripted picture
      // runs ignore the shared display's focus, like its keys.
      if (e.type == SDL_WINDOWEVENT && !shooting_ &&
          (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        focusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      renderer_.imgui().processEvent(e);
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !e.key.repeat) {
        overlay_.toggle();
        input_.setKeyboardEnabled(!overlay_.open());
        return true;
      }
      // Clicks on the open console stay with it.
      bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
      return mouse && overlay_.open() && renderer_.imgui().wantsMouse();
    });
  }

  int shoot(const std::string& path) {
    std::string error;
    if (!renderer_.captureFrame().savePng(path, &error)) {
      std::cerr << "heavysite: " << error << "\n";
      return 1;
    }
    Log::info("Saved the screenshot " + path);
    return 0;
  }

  // One line when a newly loaded scene is first on screen and taking input:
  // start-up and loading times are read from the log.
  void noteFirstFrame() {
    if (SceneManager::loadCount() == shownLoads_) return;
    shownLoads_ = SceneManager::loadCount();
    std::vector<Scene*> scenes = SceneManager::loadedScenes();
    if (scenes.empty()) return;
    Log::info("First frame shown: " + scenes.front()->name);
    // A first start measures the machine once, on the main menu's world.
    if (measureQuality_ && scenes.front()->name == "MainMenu") {
      measureQuality_ = false;
      AutoQuality::measure(renderer_);
    }
  }

  // Without vsync, sleep off the rest of a 60 Hz frame instead of spinning.
  static void pace(Uint64 frameStart) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kStep) SDL_Delay(static_cast<Uint32>((kStep - spent) * 1000.0));
  }

  Window& window_;
  Renderer& renderer_;
  bool shooting_ = false;
  bool measureQuality_ = false;
  WindowInput input_;
  Console console_;
  ConsoleOverlay overlay_;
  std::unique_ptr<AutoplayRun> autoplay_;
  long shownLoads_ = 0;
};

}  // namespace

int runWindowed(const LaunchOptions& o) {
  WindowOptions wo;
  bool shooting = !o.screenshot.empty();
  wo.allowOffscreen = shooting || o.pictures;  // a picture needs no one to look at the window
  wo.hidden = o.pictures;
  wo.vsync = !shooting && !o.pictures;
  wo.size = glm::ivec2(configuredScreenSize());
  std::string context = Config::getString("render.context", "gl33");
  if (context != "gl33" && context != "gles3") {
    std::cerr << "heavysite: render.context is gl33 or gles3, not " << context << "\n";
    return 2;
  }
  wo.embedded = context == "gles3";
  std::string error;
  std::unique_ptr<Window> window = Window::open(wo, error);
  if (!window) {
    std::cerr << "heavysite: " << error << "\n";
    return kNoWindowExitCode;
  }
  std::unique_ptr<Renderer> renderer;
  try {
    renderer = std::make_unique<Renderer>(*window);
  } catch (const std::exception& e) {
    std::cerr << "heavysite: the renderer cannot start: " << e.what() << "\n";
    return kNoWindowExitCode;
  }
  AudioDevice audio;
  Session session(*window, *renderer);
  // Menus ask a run of their own for the pictures they miss; picture and
  // screenshot runs show what is there and ask for nothing.
  if (o.screenshot.empty() && !o.pictures) {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    MenuPictures::setPainter(self, {"--assets", Assets::directory(), "--set", "render.context=" + context});
  }
  if (!session.start(o)) return 2;
  if (o.pictures) return 0;
  return session.loop(o);
}

}  // namespace hs
