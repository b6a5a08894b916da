#pragma once

namespace hs {

class Renderer;

// The quality level a windowed start begins at. A first start measures the
// machine on the main menu's world and keeps the level under "AutoQuality";
// every later start takes it from there. The player's own choice in the
// settings lasts only until the game ends and never touches the key.
namespace AutoQuality {

constexpr const char* kKey = "AutoQuality";

// Sets the stored level; false when none is stored yet.
bool applyStored();
// Measures the machine with the world now loaded, stores the level and sets it.
int measure(Renderer& renderer);

}  // namespace AutoQuality
}  // namespace hs
