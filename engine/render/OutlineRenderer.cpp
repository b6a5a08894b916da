#include "engine/render/OutlineRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shaders.h"
#include "engine/services/Outline.h"

namespace hs {
namespace {

glm::mat3 normalMatrix(const glm::mat4& world, glm::vec3 size) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(size[i]) < 1e-3f) size[i] = 1e-3f;  // flat shapes still have a normal
  return glm::transpose(glm::inverse(glm::mat3(glm::scale(world, size))));
}

}  // namespace

OutlineRenderer::OutlineRenderer() { program_.build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment); }

int OutlineRenderer::draw(const SceneView& view, glm::ivec2 frameSize, MeshLibrary& meshes) {
  int drawn = 0;
  bool started = false;
  for (Outline* outline : SceneManager::findObjectsOfType<Outline>()) {
    if (outline->width() <= 0.0f || outline->outlineColor.a <= 0.0f) continue;
    if (!started) {
      program_.use();
      program_.set("uViewProjection", view.viewProjection);
      program_.set("uPixel", glm::vec2(2.0f) / glm::vec2(glm::max(frameSize, glm::ivec2(1))));
      // Only the hull's far side is drawn, so the object itself covers all but the rim.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      glDepthMask(GL_FALSE);
      started = true;
    }
    program_.set("uWidth", outline->width() * static_cast<float>(frameSize.y) / 720.0f);
    program_.set("uColor", outline->outlineColor);
    for (MeshRenderer* m : outline->gameObject()->getComponentsInChildren<MeshRenderer>()) {
      if (!m->enabled()) continue;
      glm::mat4 world = m->gameObject()->transform().worldMatrix();
      program_.set("uModel", glm::scale(world, m->size));
      program_.set("uNormalMatrix", normalMatrix(world, m->size));
      meshes.get(m->shape, m->size).draw();
      ++drawn;
    }
  }
  if (started) {
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
  }
  return drawn;
}

}  // namespace hs
