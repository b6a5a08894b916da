#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hs {

// Synthesised clips kept in the data folder, so a start reads the samples
// instead of making them again (the long tunes take a tenth of a second).
// A clip is filed under a hash of its description and of the program that
// made it: a changed entry or a new build of the game never reads an old one.
namespace SynthCache {

struct Samples {
  int sampleRate = 0;
  std::vector<float> samples;
};

// The entry's file in the data folder (BuildCache, kind "clips"), or "" when no data folder is set.
std::string fileFor(const nlohmann::json& entry);
// The samples filed for the entry; nothing when there are none or the file is damaged.
std::optional<Samples> find(const nlohmann::json& entry);
void keep(const nlohmann::json& entry, const Samples& made);

}  // namespace SynthCache
}  // namespace hs
