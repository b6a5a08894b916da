#pragma once
#include <string>

namespace hs {

// Small pictures the game renders of itself (menu thumbnails), kept as PNGs
// in the data folder's "thumbs/": each filed under a hash of its key (what it
// shows, and what that was made from) and of this build, so a changed level
// or a new build of the game never shows an old one.
namespace ThumbCache {

// The data-folder name of the picture for `key`, "" without a data folder.
std::string fileFor(const std::string& key);
// Registers the picture filed for `key` as the sprite `sprite` and a greyed
// copy as greyed(sprite). A damaged file is removed, so it is made again.
enum class Found { Loaded, Missing, Damaged };
Found load(const std::string& key, const std::string& sprite);
std::string greyed(const std::string& sprite);
// Removes the pictures of other builds.
void dropOtherBuilds();

}  // namespace ThumbCache
}  // namespace hs
