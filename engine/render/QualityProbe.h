#pragma once
#include <functional>
#include <string_view>

namespace hs {

// The quality level a machine starts at, from a short measurement: the world
// of a typical scene is timed at a level, and the level moves up while the
// next one still fits the budget, down until one fits (or the lowest is
// reached). A level's frames with a whole mission on screen cost more than
// the measured scene, so only a share of the frame budget is allowed.
namespace QualityProbe {

constexpr int kFirstTry = 3;
// 60 frames a second.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// The heaviest mission costs about this many times the main menu's world.
constexpr double kMissionOverMenu = 1.7;

// `worldMs(level)` draws the world at `level` and says how long it took.
int pick(const std::function<double(int level)>& worldMs, double budgetMs = kFrameBudgetMs / kMissionOverMenu);
// Software rasterisers by their GL renderer names (Mesa's llvmpipe and
// softpipe, SwiftShader): every pixel costs CPU time the game needs too, and
// a busy moment costs more than the measured one, so they start low.
bool softwareRenderer(std::string_view glRenderer);
constexpr int kSoftwareHighest = 1;

}  // namespace QualityProbe
}  // namespace hs
