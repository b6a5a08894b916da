#pragma once
#include <vector>

#include "engine/render/RenderQuality.h"
#include "engine/render/SceneView.h"
#include "engine/render/ShaderProgram.h"

namespace hs {

// Draws the live particles of every active ParticleSystem as soft
// camera-facing quads, fading out over their lifetime. Quality levels keep
// only a share of each system's particles. However far or small, a particle
// covers a few pixels, so sparks and distant dust still read.
class ParticleRenderer {
public:
  // The narrowest a particle is drawn, pixels at 720 lines.
  static constexpr float kMinPixels = 6.0f;

  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Returns the number of particles drawn. Blending and depth state are the caller's.
  int draw(const SceneView& view, const RenderQuality& quality, glm::vec3 fogColour);

private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 colour;
  };
  ShaderProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace hs
