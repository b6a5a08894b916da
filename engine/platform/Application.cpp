/*
 * Holds the process-wide application state and answers questions about it. Setters and getters
 * share one State object, while identifier, device model and reachability are read from Config at
 * each call. Quitting is only a flag that the caller of quitRequested has to act on.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Config.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct State {
  std::function<bool(const std::string&)> opener;
  std::vector<std::string> opened;
  bool quit = false;
  std::string dataFolder;
  int quality = 3;
  glm::vec2 screen{1280, 720};
  glm::vec4 safeArea{0, 0, 0, 0};  // 0 size: the whole screen
};

// Built on first use, so it is ready even for calls made during static initialisation.
State& state() {
  static State s;
  return s;
}

const char* const kSchemes[] = {"http://", "https://", "market://"};

bool allowedScheme(const std::string& url) {
  for (const char* s : kSchemes)
    if (url.rfind(s, 0) == 0) return true;
  return false;
}

}  // namespace

std::string Application::identifier() { return Config::getString("app.identifier", "com.heavysite.game"); }

bool Application::openURL(const std::string& url) {
  // Line breaks are refused too, since the address is written to the log as one line.
  if (!allowedScheme(url) || url.find_first_of("\r\n") != std::string::npos) {
    Log::error("Refused to open an address with an unsupported scheme");
    return false;
  }
  // Remembered before the opener runs, so an address it fails to open is listed as well.
  state().opened.push_back(url);
  Log::info("Open URL: " + url);
  // Without an opener, an accepted address counts as opened.
  return state().opener ? state().opener(url) : true;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return state().opened; }

void Application::quit() {
  Log::info("Application quit requested");
  state().quit = true;
}
bool Application::quitRequested() { return state().quit; }

const std::string& Application::dataFolder() { return state().dataFolder; }

bool Application::setDataFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The result of create_directories is ignored because it is false for a folder that already
  // exists; the error code and this test decide.
  if (ec || !std::filesystem::is_directory(folder)) {
    Log::error("Data folder cannot be used: " + folder);
    return false;
  }
  // Stored as an absolute path, so a later change of working directory doesn't move the data. On
  // failure the previous folder stays in force.
  state().dataFolder = std::filesystem::absolute(folder).string();
  return true;
}

std::string Application::defaultDataFolder() {
  // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
  // /home/u/.local/share/heavysite.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/heavysite";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/heavysite";
  return "heavysite-data";
}

std::string Application::deviceModel() { return Config::getString("device.model", "Desktop"); }

int Application::qualityLevel() { return state().quality; }

void Application::setQualityLevel(int level) {
  // With six names the range is 0 to 5: 9 becomes 5 and -2 becomes 0.
  state().quality = std::clamp(level, 0, static_cast<int>(qualityNames().size()) - 1);
}

const std::vector<std::string>& Application::qualityNames() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

glm::vec2 Application::screenSize() { return state().screen; }
void Application::setScreenSize(glm::vec2 size) { state().screen = size; }

glm::vec4 Application::safeArea() {
  glm::vec4 a = state().safeArea;
  // An area without positive width and height falls back to the current screen, by default (0, 0,
  // 1280, 720), and follows later size changes.
  return a.z > 0 && a.w > 0 ? a : glm::vec4(0, 0, state().screen.x, state().screen.y);
}
void Application::setSafeArea(glm::vec4 area) { state().safeArea = area; }

Application::Reachability Application::internetReachability() {
  std::string r = Config::getString("network.reachability", "local");
  if (r == "none") return Reachability::NotReachable;
  if (r == "carrier") return Reachability::ViaCarrierDataNetwork;
  // Any other configured value, misspelt ones included, also counts as the local network.
  return Reachability::ViaLocalAreaNetwork;
}

void Application::reset() {
  // The data folder survives a reset; the opener, the remembered addresses, the quit flag and the
  // screen and quality settings return to their defaults.
  std::string folder = state().dataFolder;
  state() = State{};
  state().dataFolder = folder;
}

}  // namespace hs
