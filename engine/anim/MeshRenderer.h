#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace hs {

// Surface settings of a mesh; "_MainTex" offset scrolls a texture (belts, tracks).
// A material may name a surface ("paint", "steel", "rubber", "glass",
// "concrete", "dirt", ... in assets/materials/surfaces) for its metallic and
// smoothness; values it gives itself win over the surface's.
struct Material {
  glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  std::string texture;  // procedural texture name ("", "checker", "stripes", "asphalt", ...)
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};
  float metallic = 0.0f;
  float smoothness = 0.2f;
  bool transparent = false;
  glm::vec3 emission{0.0f};  // light of its own (a lamp's glass): the colour it shows even unlit; 0: none
  std::string surface;
};

// A shape drawn at its object's transform: a primitive, or a part built from
// `params` (the renderer's part shapes: tyres, tracks, booms, buckets, ...).
class MeshRenderer : public Component {
public:
  std::string shape = "box";  // box, sphere, cylinder, capsule, plane, cone, or a part shape
  glm::vec3 size{1.0f};
  std::map<std::string, float> params;
  Material material;
  bool castShadows = true;

  glm::vec4 color() const { return material.color; }
  void setColor(glm::vec4 c) { material.color = c; }
  // The material's surface, settable beside "color" in a mesh without a material block.
  std::string surface() const { return material.surface; }
  void setSurface(std::string s);
  void setTextureOffset(const std::string& property, glm::vec2 offset);
  glm::vec2 textureOffset(const std::string& property) const;
};

}  // namespace hs
