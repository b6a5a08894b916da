#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Frustum.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Shaders.h"

namespace hs {
namespace {

// A warm afternoon sun over a hazy sky; the ambient keeps shadowed sides readable.
const glm::vec3 kSunColour{0.95f, 0.9f, 0.82f};
const glm::vec3 kSkyAmbient{0.4f, 0.46f, 0.54f};
const glm::vec3 kGroundAmbient{0.28f, 0.25f, 0.21f};
const glm::vec3 kDefaultSun = glm::normalize(glm::vec3(-0.32f, -0.77f, 0.56f));
constexpr float kMetresPerTile = MeshLibrary::kMetresPerTile;

glm::vec3 nonZero(glm::vec3 v) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(v[i]) < 1e-3f) v[i] = 1e-3f;
  return v;
}

bool isTransparent(const MeshRenderer& m) { return m.material.transparent || m.material.color.a < 0.999f; }

// Ground slabs wider than the shadow square and thin: nothing stands under
// them, so drawing them into the shadow map would only cost its whole area.
bool isFloor(glm::vec3 extent) { return extent.y < 2.0f && std::min(extent.x, extent.z) > 40.0f; }

}  // namespace

SceneRenderer::SceneRenderer() {
  lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment);
  depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  glGenVertexArrays(1, &emptyVao_);
}

glm::vec3 SceneRenderer::sunDirection() {
  GameObject* sun = SceneManager::findByPath("/Sun");
  if (!sun) return kDefaultSun;
  glm::vec3 f = sun->transform().forward();
  return glm::length(f) > 0.0f ? glm::normalize(f) : kDefaultSun;
}

void SceneRenderer::collect() {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  groundWidth_ = 0.0f;
  Frustum frustum(view_.viewProjection);
  for (MeshRenderer* m : SceneManager::findObjectsOfType<MeshRenderer>()) {
    const Transform& t = m->gameObject()->transform();
    glm::mat4 world = t.worldMatrix();
    glm::vec3 extent = m->size * t.lossyScale();
    Item item{m,
              &meshes_.get(*m),
              glm::scale(world, m->size),
              glm::transpose(glm::inverse(glm::mat3(glm::scale(world, nonZero(m->size))))),
              glm::abs(extent),
              glm::vec3(world[3]),
              0.5f * glm::length(extent),
              0.0f};
    item.depth = glm::dot(item.centre - view_.eye, view_.forward);
    if (m->castShadows && !isTransparent(*m) && !isFloor(item.extent)) casters_.push_back(item);
    if (!isTransparent(*m) && isFloor(item.extent)) noteGround(*m, item);
    if (!frustum.touchesSphere(item.centre, item.radius)) {
      ++stats_.culled;
      continue;
    }
    (isTransparent(*m) ? transparent_ : opaque_).push_back(item);
  }
  // Near to far lets early depth tests skip hidden pixels; far to near blends correctly.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::noteGround(const MeshRenderer& m, const Item& item) {
  float width = std::min(item.extent.x, item.extent.z);
  if (width <= groundWidth_) return;
  groundWidth_ = width;
  groundTop_ = item.centre.y + 0.5f * item.extent.y;
  glm::vec3 texture(1.0f);
  if (!m.material.texture.empty()) {
    auto it = textureAverages_.find(m.material.texture);
    if (it == textureAverages_.end())
      it = textureAverages_.emplace(m.material.texture, ProceduralTexture::average(m.material.texture)).first;
    texture = it->second;
  }
  groundAlbedo_ = glm::vec3(m.material.color) * texture;
}

// The lit shader's answer for an unshadowed surface facing straight up.
glm::vec3 SceneRenderer::litGroundColour() const {
  return groundAlbedo_ * (kSkyAmbient + kSunColour * std::max(-sun_.y, 0.0f));
}

void SceneRenderer::shadowPass(const RenderQuality& q) {
  // A pass without shadows (the map camera's) keeps the map it finds: the
  // next screen frame wants it again, and reallocating it costs.
  if (q.shadowMapSize > 0) shadow_.resize(q.shadowMapSize);
  else if (shadow_.size() == 0) shadow_.resize(1);
  stats_.shadowMapSize = q.shadowMapSize;
  if (q.shadowMapSize <= 0) return;
  float radius = q.shadowDistance * 0.5f;
  glm::vec3 focus = view_.eye + view_.forward * radius * 0.8f;
  sunViewProjection_ = sunViewProjection(sun_, focus, radius, q.shadowMapSize);
  Frustum sunBox(sunViewProjection_);
  shadow_.bindForWriting();
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.use();
  depth_.set("uSunViewProjection", sunViewProjection_);
  for (const Item& item : casters_) {
    if (!sunBox.touchesSphere(item.centre, item.radius)) continue;
    depth_.set("uModel", item.model);
    item.gpu->draw();
    ++stats_.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::setFrameUniforms(const RenderQuality& q) {
  lit_.use();
  lit_.set("uViewProjection", view_.viewProjection);
  lit_.set("uSunViewProjection", sunViewProjection_);
  lit_.set("uSunDirection", sun_);
  lit_.set("uSunColor", kSunColour);
  lit_.set("uSkyAmbient", kSkyAmbient);
  lit_.set("uGroundAmbient", kGroundAmbient);
  lit_.set("uEye", view_.eye);
  lit_.set("uFogColor", fog_);
  lit_.set("uFogDensity", q.fogDensity);
  lit_.set("uMetresPerTile", kMetresPerTile);
  lit_.set("uTexture", 0);
  lit_.set("uShadow", 1);
  lit_.set("uShadowOn", q.shadowMapSize > 0 ? 1.0f : 0.0f);
  lit_.set("uShadowTexel", 1.0f / static_cast<float>(std::max(q.shadowMapSize, 1)));
  lit_.set("uShadowTaps", q.shadowTaps);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_.texture());
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawItem(const Item& item) {
  const Material& mat = item.mesh->material;
  lit_.set("uModel", item.model);
  lit_.set("uNormalMatrix", item.normalMatrix);
  lit_.set("uColor", mat.color);
  lit_.set("uExtent", item.extent);
  lit_.set("uTiling", mat.mainTextureScale);
  lit_.set("uOffset", mat.mainTextureOffset);
  lit_.set("uSmoothness", mat.smoothness);
  lit_.set("uMetallic", mat.metallic);
  lit_.set("uTextured", mat.texture.empty() ? 0.0f : 1.0f);
  glBindTexture(GL_TEXTURE_2D, textures_.get(mat.texture));
  item.gpu->draw();
  ++stats_.drawCalls;
  stats_.triangles += item.gpu->triangleCount();
}

void SceneRenderer::skyPass(const RenderQuality& q) {
  sky_.use();
  sky_.set("uInverseViewProjection", glm::inverse(view_.viewProjection));
  sky_.set("uEye", view_.eye);
  sky_.set("uZenith", zenith_);
  sky_.set("uHorizon", horizon_);
  sky_.set("uFogColor", fog_);
  sky_.set("uFogDensity", q.fogDensity);
  sky_.set("uGroundColor", litGroundColour());
  sky_.set("uGroundHeight", groundTop_);
  sky_.set("uGroundOn", groundWidth_ > 0.0f ? 1.0f : 0.0f);
  sky_.set("uSunDirection", sun_);
  sky_.set("uSunColor", kSunColour);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  // The screen triangle winds the other way from the world's front faces.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void SceneRenderer::render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q) {
  render(framebuffer, size, q, Camera::main());
}

void SceneRenderer::render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q, const Camera* camera) {
  stats_ = RenderStats{};
  stats_.sceneSize = size;
  float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  view_ = camera ? SceneView::fromCamera(*camera, aspect) : SceneView::fallback(aspect);
  glm::vec3 background = camera ? glm::vec3(camera->backgroundColor) : glm::vec3(0.53f, 0.72f, 0.9f);
  zenith_ = background * glm::vec3(0.78f, 0.86f, 0.98f);
  horizon_ = glm::mix(background, glm::vec3(1.0f), 0.4f);
  fog_ = glm::mix(horizon_, glm::vec3(0.8f, 0.78f, 0.72f), 0.25f);
  sun_ = sunDirection();

  collect();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  shadowPass(q);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
  glClearColor(fog_.r, fog_.g, fog_.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // outward counter-clockwise triangles, seen through a left-handed view
  setFrameUniforms(q);
  for (const Item& item : opaque_) drawItem(item);
  stats_.objects = static_cast<int>(opaque_.size() + transparent_.size());
  skyPass(q);
  stats_.outlined = outlines_.draw(view_, size, meshes_);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!transparent_.empty()) {
    setFrameUniforms(q);
    for (const Item& item : transparent_) drawItem(item);
  }
  glDisable(GL_CULL_FACE);
  stats_.particles = particles_.draw(view_, q, fog_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace hs
