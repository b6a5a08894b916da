/*
 * Looks a surface up in the materials table and copies its values into a material.
 */
#include "engine/anim/Surfaces.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/MeshRenderer.h"
#include "engine/platform/Assets.h"

namespace hs {

void applySurface(Material& m, const std::string& surface) {
  const Json& table = Assets::read("materials/surfaces");
  auto it = table.find(surface);
  // An unknown name throws before the material is changed.
  if (it == table.end() || !it->is_object()) throw std::runtime_error("no surface \"" + surface + "\"");
  m.metallic = it->value("metallic", 0.0f);
  m.smoothness = it->value("smoothness", 0.2f);
  m.surface = surface;
}

}  // namespace hs
