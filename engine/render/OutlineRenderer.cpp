/*
 * Outlines each object in two passes over the same meshes: the first writes a stencil mark where
 * the object is visible, the second draws it widened in the outline colour wherever that mark is
 * absent, so just the rim remains. draw gathers the enabled meshes through partsOf and calls begin
 * for the shared GL state at the first object that needs it. drawParts serves both passes, so
 * uWidth and the stencil state must be set before it runs.
 */
#include "engine/render/OutlineRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Shaders.h"
#include "engine/services/Outline.h"

namespace hs {
namespace {

// The object's turn without its scale.
glm::mat3 rotationOf(const glm::mat4& world) {
  glm::mat3 r(world);
  // Each column is an axis times its scale, so dividing by its length leaves a unit axis: (0, 2,
  // 0) becomes (0, 1, 0). An axis scaled to zero stays zero, since dividing would give NaN.
  for (int i = 0; i < 3; ++i) {
    float length = glm::length(r[i]);
    r[i] = length > 1e-6f ? r[i] / length : glm::vec3(0.0f);
  }
  return r;
}

std::vector<MeshRenderer*> partsOf(const Outline& outline) {
  std::vector<MeshRenderer*> parts;
  for (MeshRenderer* m : outline.gameObject()->getComponentsInChildren<MeshRenderer>())
    if (m->enabled()) parts.push_back(m);
  return parts;
}

}  // namespace

OutlineRenderer::OutlineRenderer() { program_.build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment); }

void OutlineRenderer::drawParts(const std::vector<MeshRenderer*>& parts, MeshLibrary& meshes) {
  for (MeshRenderer* m : parts) {
    const Transform& t = m->gameObject()->transform();
    glm::mat4 world = t.worldMatrix();
    program_.set("uModel", glm::scale(world, m->size));
    program_.set("uRotation", rotationOf(world));
    // Half the diagonal of the scaled box: a size of (2, 1, 2) at scale 1 has a diagonal of 3, so
    // the radius is 1.5.
    program_.set("uRadius", 0.5f * glm::length(m->size * t.lossyScale()));
    meshes.get(*m).draw();
  }
}

int OutlineRenderer::draw(const SceneView& view, glm::ivec2 frameSize, MeshLibrary& meshes) {
  int drawn = 0, mark = 0;
  bool started = false;
  for (Outline* outline : SceneManager::findObjectsOfType<Outline>()) {
    if (outline->width() <= 0.0f || outline->outlineColor.a <= 0.0f) continue;
    std::vector<MeshRenderer*> parts = partsOf(*outline);
    if (parts.empty()) continue;
    if (!started) {
      begin(view, frameSize);
      started = true;
    }
    // Each object its own stencil value, so no clear is needed between them.
    mark = mark % 255 + 1;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);  // meets the object's own depth from the main pass
    program_.set("uWidth", 0.0f);
    drawParts(parts, meshes);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_LESS);
    // A width of 2 is 2 pixels at 720 lines and 3 at 1080.
    program_.set("uWidth", outline->width() * static_cast<float>(frameSize.y) / 720.0f);
    program_.set("uColor", outline->outlineColor);
    drawParts(parts, meshes);
    drawn += static_cast<int>(parts.size());
  }
  if (started) {
    glDisable(GL_STENCIL_TEST);
    // Depth writes must come back on, as glClear leaves the depth buffer alone while they are
    // masked.
    glDepthMask(GL_TRUE);
  }
  return drawn;
}

void OutlineRenderer::begin(const SceneView& view, glm::ivec2 frameSize) {
  program_.use();
  program_.set("uViewProjection", view.viewProjection);
  program_.set("uEye", view.eye);
  // Metres per pixel at one metre of depth.
  program_.set("uWorldPerPixel",
               2.0f / (std::max(view.projection[1][1], 1e-4f) * static_cast<float>(std::max(frameSize.y, 1))));
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glPolygonOffset(-1.0f, -2.0f);
}

}  // namespace hs
