/*
 * Turns particles into camera-facing quads on the CPU and draws them all with a single call. draw
 * walks the particle systems it finds, appends six vertices to vertices_ for each particle it
 * keeps, then uploads the lot into the vertex buffer whose layout the constructor recorded in
 * vao_. The constructor and destructor call GL, so both need a current context.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_access.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shaders.h"

namespace hs {

ParticleRenderer::ParticleRenderer() {
  program_.build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so vbo_ must be bound before it.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

int ParticleRenderer::draw(const SceneView& view, const RenderQuality& q, glm::vec3 fogColour) {
  vertices_.clear();
  // The camera's right and up in the world, from the view matrix's rows.
  glm::vec3 right = glm::vec3(glm::row(view.view, 0)), up = glm::vec3(glm::row(view.view, 1));
  // The step between kept particles: a share of 0.5 gives 2, 0.25 gives 4.
  int stride = std::max(1, static_cast<int>(std::lround(1.0f / std::max(q.particleFraction, 0.01f))));
  // Half a particle's width at one metre of depth that makes kMinPixels at 720 lines.
  float minHalfPerMetre = 0.5f * kMinPixels * 2.0f / (std::max(view.projection[1][1], 1e-4f) * 720.0f);
  static const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (ParticleSystem* ps : SceneManager::findObjectsOfType<ParticleSystem>()) {
    const auto& particles = ps->particles();
    float life = std::max(ps->startLifetime, 1e-3f);
    for (size_t i = 0; i < particles.size(); i += static_cast<size_t>(stride)) {
      const ParticleSystem::Particle& p = particles[i];
      glm::vec4 colour = ps->startColor;
      // An age of 1.5 in a lifetime of 2 leaves a quarter of the alpha.
      colour.a *= std::clamp(1.0f - p.age / life, 0.0f, 1.0f);
      float depth = std::max(glm::dot(p.position - view.eye, view.forward), 0.0f);
      // With projection[1][1] at 1 the least half width is 0.0083 per metre of depth, so 60 m away
      // a 0.2 m particle grows from a half width of 0.1 to 0.5.
      float h = std::max(0.5f * ps->sizeAt(p.age), depth * minHalfPerMetre);
      for (glm::vec2 c : corners) vertices_.push_back({p.position + (right * c.x + up * c.y) * h, c, colour});
    }
  }
  if (vertices_.empty()) return 0;
  program_.use();
  program_.set("uViewProjection", view.viewProjection);
  program_.set("uEye", view.eye);
  program_.set("uFogColor", fogColour);
  program_.set("uFogDensity", q.fogDensity);
  glBindVertexArray(vao_);
  // Binding the vertex array does not bind GL_ARRAY_BUFFER, the target glBufferData fills.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  return static_cast<int>(vertices_.size() / 6);
}

}  // namespace hs
