#include <iostream>
#include <stdexcept>

#include "app/GameBoot.h"

int main(int argc, char** argv) {
  hs::LaunchOptions options;
  try {
    options = hs::parseLaunchOptions(argc, argv);
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << "\n" << hs::launchUsage();
    return 2;
  }
  if (options.help) {
    std::cout << hs::launchUsage();
    return 0;
  }
  if (!hs::bootGame(options)) return 1;
  // The window arrives with the renderer; until then every run is the console.
  int code = hs::runConsole(options);
  hs::shutdownGame();
  return code;
}
