/*
 * Parses the command line, boots the game, runs it headless or in a window and returns that run's
 * code.
 */
#include <iostream>
#include <stdexcept>

#include "app/GameBoot.h"
#include "app/WindowedGame.h"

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
  bool autoplay = !options.autoplayMode.empty();
  int code = options.headless ? (autoplay ? hs::runAutoplayHeadless(options) : hs::runConsole(options))
                              : hs::runWindowed(options);
  // Follows every run that returns, whatever its code.
  hs::shutdownGame();
  return code;
}
