#pragma once
#include <string>

namespace hs {

struct Material;

// Gives `material` the metallic and smoothness of the named surface of
// assets/materials/surfaces and names it there; throws std::runtime_error
// for a surface the file does not have.
void applySurface(Material& material, const std::string& surface);

}  // namespace hs
