#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// What a start would otherwise make again (synthesised clips, procedural
// textures, linked shader programs), filed in the data folder as
// "cache/<kind>/<build>/<key>.bin": <build> is a hash of the running program,
// so a new build never reads what an old one made (and clears the old
// build's files away on its first write), <key> a hash of what the thing is
// made from. Each file carries a checksum of its contents: a damaged, short
// or foreign file reads as nothing. Files are written without the sync a save
// needs, off the cost of a start: one lost in a crash is made again.
namespace BuildCache {

// The file's name in the data folder, or "" when there is no data folder.
std::string fileFor(std::string_view kind, std::string_view source);
std::optional<std::string> find(std::string_view kind, std::string_view source);
void keep(std::string_view kind, std::string_view source, std::string_view bytes);

}  // namespace BuildCache
}  // namespace hs
