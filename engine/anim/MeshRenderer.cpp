/*
 * Holds the material setters of a mesh and the codec that turns a Material into JSON and back. A
 * surface name, whether set as a property or read from a material block, goes through
 * applySurface, which overwrites metallic and smoothness. Both paths therefore take care not to
 * lose values the material gave itself.
 */
#include "engine/anim/MeshRenderer.h"

#include "engine/anim/Surfaces.h"
#include "engine/core/Describe.h"
#include "engine/platform/Log.h"

namespace hs {

void MeshRenderer::setTextureOffset(const std::string& property, glm::vec2 offset) {
  // Another property name changes nothing and is only logged.
  if (property == "_MainTex") material.mainTextureOffset = offset;
  else Log::error("Material doesn't have a texture property '" + property + "'");
}

// Setting the surface it has already keeps the material's own values (a copy of a
// mesh sets every field again).
void MeshRenderer::setSurface(std::string s) {
  if (s == material.surface) return;
  // An empty name drops the link to the surface but leaves metallic and smoothness as they were.
  if (s.empty()) material.surface.clear();
  else applySurface(material, s);
}

glm::vec2 MeshRenderer::textureOffset(const std::string& property) const {
  return property == "_MainTex" ? material.mainTextureOffset : glm::vec2(0.0f);
}

template <>
struct FieldCodec<Material> {
  // Writes metallic and smoothness beside the surface name, so on reading back the stored numbers
  // win over the surface table.
  static Json toJson(const Material& m) {
    return {{"color", FieldCodec<glm::vec4>::toJson(m.color)},
            {"texture", m.texture},
            {"offset", FieldCodec<glm::vec2>::toJson(m.mainTextureOffset)},
            {"tiling", FieldCodec<glm::vec2>::toJson(m.mainTextureScale)},
            {"metallic", m.metallic},
            {"smoothness", m.smoothness},
            {"transparent", m.transparent},
            {"emission", FieldCodec<glm::vec3>::toJson(m.emission)},
            {"surface", m.surface}};
  }
  static void fromJson(Material& m, const Json& j, RefResolver* r) {
    if (!j.is_object()) throw std::runtime_error("a material is an object");
    // The surface goes first because it overwrites metallic and smoothness: with surface "steel"
    // and smoothness 0.9, the material ends at 0.9 whatever the table says for steel.
    if (j.contains("surface")) applySurface(m, j["surface"].get<std::string>());
    // Keys that are absent leave their values alone. An unknown key throws, and keys handled
    // before it stay applied.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      if (k == "color") FieldCodec<glm::vec4>::fromJson(m.color, *it, r);
      else if (k == "texture") m.texture = it->get<std::string>();
      else if (k == "offset") FieldCodec<glm::vec2>::fromJson(m.mainTextureOffset, *it, r);
      else if (k == "tiling") FieldCodec<glm::vec2>::fromJson(m.mainTextureScale, *it, r);
      else if (k == "metallic") m.metallic = it->get<float>();
      else if (k == "smoothness") m.smoothness = it->get<float>();
      else if (k == "transparent") m.transparent = it->get<bool>();
      else if (k == "emission") FieldCodec<glm::vec3>::fromJson(m.emission, *it, r);
      else if (k == "surface") continue;
      else throw std::runtime_error("a material has no \"" + k + "\"");
    }
  }
  static void copy(const Material& s, Material& d, const CloneMap&) { d = s; }
};

namespace {
const bool registered = describe<MeshRenderer>("MeshRenderer")
                            .field("shape", &MeshRenderer::shape)
                            .field("size", &MeshRenderer::size)
                            .field("params", &MeshRenderer::params)
                            .field("material", &MeshRenderer::material)
                            .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
                            .property("surface", &MeshRenderer::surface, &MeshRenderer::setSurface)
                            .field("castShadows", &MeshRenderer::castShadows)
                            .done();
}

}  // namespace hs
