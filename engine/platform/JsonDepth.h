#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>

namespace hs {

// True when arrays and objects nest more than `limit` levels deep. Walks
// without recursion, so it is safe on any parsed document; code that walks
// JSON recursively (dump, copies, the loaders) checks this first.
bool jsonDeeperThan(const nlohmann::json& doc, size_t limit);

}  // namespace hs
