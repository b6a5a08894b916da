/*
 * Picks a starting quality level by timing neighbouring levels, and recognises software renderers
 * by name.
 */
#include "engine/render/QualityProbe.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hs::QualityProbe {
namespace {
constexpr int kHighest = 5;
}

int pick(const std::function<double(int level)>& worldMs, double budgetMs) {
  int level = kFirstTry;
  if (worldMs(level) <= budgetMs) {
    while (level < kHighest && worldMs(level + 1) <= budgetMs) ++level;
    return level;
  }
  // Steps down before timing: if 3 and 2 are over budget and 1 fits, it returns 1. Level 0 is
  // returned even when over budget.
  while (level > 0 && worldMs(--level) > budgetMs) {}
  return level;
}

bool softwareRenderer(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace hs::QualityProbe
