#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hs {

// The running application as the game sees it: identifier, addresses it may
// open, quitting, the persistent data folder, device and screen facts.
class Application {
public:
  static std::string identifier();  // configuration "app.identifier"

  // Opens a web or store address without a shell, only for the schemes the
  // game uses (http, https, market). The window layer installs the opener;
  // headless runs log and remember the address.
  static bool openURL(const std::string& url);
  static void setUrlOpener(std::function<bool(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();

  static void quit();
  static bool quitRequested();

  static const std::string& dataFolder();
  // Creates the folder when needed; false when it cannot be used.
  static bool setDataFolder(const std::string& folder);
  static std::string defaultDataFolder();

  static std::string deviceModel();  // configuration "device.model"

  static int qualityLevel();
  static void setQualityLevel(int level);  // clamped to the names below
  static const std::vector<std::string>& qualityNames();

  static glm::vec2 screenSize();
  static void setScreenSize(glm::vec2 size);
  // x, y, width, height in pixels.
  static glm::vec4 safeArea();
  static void setSafeArea(glm::vec4 area);

  enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
  static Reachability internetReachability();  // configuration "network.reachability"

  static void reset();
};

}  // namespace hs
