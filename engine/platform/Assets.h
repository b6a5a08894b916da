#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/platform/DataError.h"

namespace hs {

using Json = nlohmann::json;

// The game's read-only data files under the assets directory. Asset names are
// paths under it without the ".json" ending ("scenes/GamePlay", "config/development").
class Assets {
public:
  // Deeper documents are refused before anything walks them recursively.
  static constexpr size_t kMaxDepth = 128;

  static std::string directory();
  // Points every later read at another directory (tests, an installed game).
  static void setDirectory(const std::string& dir);
  // The parsed file, cached; throws DataError.
  static const Json& read(const std::string& assetName);
  static void forgetCache();
  static bool exists(const std::string& assetName);
  // The file an asset name stands for, for messages.
  static std::string fileOf(const std::string& assetName);

  // Where a run finds its assets: `requested` when given; else the installed
  // layout beside the executable (bin/heavysite and share/heavysite/); else
  // the source tree the build came from.
  static std::string locate(const std::string& requested, const std::string& executable);
};

}  // namespace hs
