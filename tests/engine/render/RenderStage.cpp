/*
 * Gives the render tests a real window with a renderer and input behind it, and lets them draw,
 * sample pixels and act as the player. Pictures come from capturing a frame. Clicks, moves and
 * keys are pushed onto SDL's queue and pumped at once through a filter that lets through the
 * test's own events. Positions for both come from the last drawn view or the UI layout. The stage
 * must be opened first, and drawn once before world points are looked up.
 */
#include "tests/engine/render/RenderStage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/render/TestDisplay.h"

namespace hs::test {

bool embeddedContext() {
  const char* c = std::getenv("HS_RENDER_CONTEXT");
  // The null check comes first because building a string from a null pointer is undefined. Any
  // value other than gles3 means a desktop context.
  return c && std::string(c) == "gles3";
}

bool RenderStage::open(glm::ivec2 size, std::string& error) {
  // A display has to be there before a window can be made on it.
  if (!ensureDisplay(error)) return false;
  WindowOptions o;
  o.size = size;
  // Waiting for the screen's refresh would only slow the tests down.
  o.vsync = false;
  o.embedded = embeddedContext();
  window = Window::open(o, error);
  if (!window) return false;
  // Renderer and input are both built on the window, so it must exist first and outlive them.
  renderer = std::make_unique<Renderer>(*window);
  input = std::make_unique<WindowInput>(*window);
  // Pumping first gathers what the window system has already sent; a flush alone would miss events
  // not yet in the queue.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  return true;
}

void RenderStage::close() {
  // Taken down in the reverse of the order they were made, the window last, because the other two
  // were built on it.
  input.reset();
  renderer.reset();
  window.reset();
}

Picture RenderStage::draw(const UiPointerLook& look) {
  Picture p = renderer->captureFrame(look);
  // HS_TEST_PICTURES=DIR keeps every frame a test looked at, for a person to look at too.
  if (const char* dir = std::getenv("HS_TEST_PICTURES"); dir && *dir) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Counts across the whole run, so several draws within one test do not overwrite each other.
    static int n = 0;
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
    // Parameterised tests have slashes in their names, which would be read as folders.
    for (char& c : name)
      if (c == '/') c = '_';
    p.savePng(std::string(dir) + "/" + name + "-" + std::to_string(n++) + ".png");
  }
  return p;
}

void RenderStage::pump() {
  // Only the test's own events count. Parallel tests share one X display, so
  // the real pointer (and focus changes as windows come and go) would reach
  // this window too; the events a test pushes carry no window id.
  input->pump(renderer->uiViewport(), [](const SDL_Event& e) {
    // True means the event is dropped. A pointer or key event that names a window came from the
    // real desktop; window events are dropped whatever they name.
    switch (e.type) {
      case SDL_WINDOWEVENT:
        return true;
      case SDL_MOUSEMOTION:
        return e.motion.windowID != 0;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        return e.button.windowID != 0;
      case SDL_MOUSEWHEEL:
        return e.wheel.windowID != 0;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return e.key.windowID != 0;
      default:
        return false;
    }
  });
}

namespace {
void pushButton(Uint32 type, glm::vec2 at) {
  // Zeroing the event leaves its window id at 0, the mark by which pump() knows the test's own
  // events.
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}
}  // namespace

// Press and release are pumped separately, so a test can run frames or move the pointer while the
// button is held. click() queues both before a single pump.
void RenderStage::press(glm::vec2 at) {
  pushButton(SDL_MOUSEBUTTONDOWN, at);
  pump();
}

void RenderStage::release(glm::vec2 at) {
  pushButton(SDL_MOUSEBUTTONUP, at);
  pump();
}

void RenderStage::click(glm::vec2 at) {
  pushButton(SDL_MOUSEBUTTONDOWN, at);
  pushButton(SDL_MOUSEBUTTONUP, at);
  pump();
}

void RenderStage::moveTo(glm::vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(at.x);
  e.motion.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
  pump();
}

void RenderStage::key(int scancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The scancode alone is filled in; the key symbol stays 0, so code reading that would not see
  // this key.
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  SDL_PushEvent(&e);
  pump();
}

Rect RenderStage::rectOf(const std::string& path) const {
  GameObject* o = SceneManager::findByPath(path);
  const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
  // A missing object, or one without a RectTransform, gives an empty rectangle and not a failure.
  if (!rt) return {};
  UiViewport vp = renderer->uiViewport();
  Rect r = UiLayout::screenRect(*rt, vp.size);
  // The layout is given just the viewport's size, so its origin is added here to get a position in
  // the window that click() can use.
  return {r.x + vp.origin.x, r.y + vp.origin.y, r.width, r.height};
}

glm::vec2 RenderStage::pixelOf(glm::vec3 world) const {
  glm::vec2 size(window->drawableSize());
  // Uses the camera of the last drawn frame. A point with no place on the screen gives (-1, -1).
  return renderer->lastView().screenPoint(world, size).value_or(glm::vec2(-1.0f));
}

bool near(glm::ivec3 p, glm::vec4 c, int tolerance) {
  // Rounded to the nearest byte, so 0.2 becomes 51. Alpha is ignored, and the signed type keeps
  // the differences below from wrapping round.
  glm::ivec3 want(glm::round(glm::vec3(c) * 255.0f));
  glm::ivec3 d = glm::abs(p - want);
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

int distinctColours(const Picture& p) {
  std::set<int> seen;
  // Looks at every seventh pixel to stay quick. In a picture 1280 wide, which is 7 * 182 + 6, the
  // sampled columns shift by one from row to row, so thin upright details are not missed. The
  // three bytes are packed into one number for the set.
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7) seen.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
  return static_cast<int>(seen.size());
}

}  // namespace hs::test
