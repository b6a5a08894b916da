/*
 * Measures JSON nesting with an explicit stack instead of recursion.
 */
#include "engine/platform/JsonDepth.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace hs {

bool jsonDeeperThan(const nlohmann::json& doc, size_t limit) {
  std::vector<std::pair<const nlohmann::json*, size_t>> stack{{&doc, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    if (!j->is_structured()) continue;
    // With limit 2, [[1]] passes and [[[]]] does not; scalars add no level.
    if (depth > limit) return true;
    for (const nlohmann::json& e : *j) stack.push_back({&e, depth + 1});
  }
  return false;
}

}  // namespace hs
