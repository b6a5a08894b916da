#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Light.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/SceneLighting.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ColourSpace.h"
#include "engine/render/Frustum.h"
#include "engine/render/Shaders.h"

namespace hs {
namespace {

// A warm afternoon sun (a white matte card facing it shows its colour times
// this in linear light) over a hazy sky. The sky's light is a share of the
// sky's own brightness, enough to keep shadowed sides readable; the ground
// throws back its own colour. A SceneLighting changes any of them.
constexpr float kSunStrength = 1.6f;
const SceneLighting kAfternoon;
// The sky's light all round (a share of how bright it looks, less blue than
// it looks: haze and clouds), and as a mirror sees it.
constexpr float kSkyShare = 0.5f;
constexpr float kSkyTint = 0.35f;
constexpr float kReflectionShare = 0.6f;
constexpr float kGroundBounce = 0.6f;
const glm::vec3 kDefaultGround{0.2f, 0.19f, 0.17f};
// A lamp of intensity 1 lights as the sun does at one metre.
constexpr float kLampScale = 2.0f;
const glm::vec3 kDefaultSun = glm::normalize(glm::vec3(-0.32f, -0.77f, 0.56f));
constexpr float kMetresPerTile = MeshLibrary::kMetresPerTile;
constexpr int kMaxLamps = 8;  // the lit shader's MAX_LIGHTS
// Below this much sunlight on level ground (linear luminance) the street
// lamps come on: under a third of the afternoon's.
constexpr float kDuskLight = 0.3f;
// Metres ahead of the camera where the lamps on a large mesh matter most.
constexpr float kLampFocus = 8.0f;

glm::vec3 nonZero(glm::vec3 v) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(v[i]) < 1e-3f) v[i] = 1e-3f;
  return v;
}

// The projection that shows rows [first, first + count) of a picture `height`
// rows high over a viewport of just those rows.
glm::mat4 cropToBand(RowBand band, int height) {
  float h = static_cast<float>(std::max(height, 1));
  float bottom = -1.0f + 2.0f * static_cast<float>(band.first) / h;
  float top = -1.0f + 2.0f * static_cast<float>(band.first + band.count) / h;
  float scale = 2.0f / (top - bottom), middle = 0.5f * (top + bottom);
  glm::mat4 crop(1.0f);
  crop[1][1] = scale;
  crop[3][1] = -scale * middle;
  return crop;
}

bool isTransparent(const MeshRenderer& m) { return m.material.transparent || m.material.color.a < 0.999f; }

// Ground slabs wider than the shadow square and thin: nothing stands under
// them, so drawing them into the shadow map would only cost its whole area.
bool isFloor(glm::vec3 extent) { return extent.y < 2.0f && std::min(extent.x, extent.z) > 40.0f; }

}  // namespace

SceneRenderer::SceneRenderer() : batcher_(meshes_) {
  depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  sky_.build("sky", shaders::kSkyVertex, (std::string(shaders::kDisplayCurve) + shaders::kSkyFragment).c_str());
  glGenVertexArrays(1, &emptyVao_);
}

glm::vec3 SceneRenderer::sunDirection() {
  const SceneLighting* place = SceneLighting::current();
  if (place && glm::length(place->sunDirection) > 0.0f) return glm::normalize(place->sunDirection);
  GameObject* sun = SceneManager::findByPath("/Sun");
  if (!sun) return kDefaultSun;
  glm::vec3 f = sun->transform().forward();
  return glm::length(f) > 0.0f ? glm::normalize(f) : kDefaultSun;
}

SceneRenderer::Item SceneRenderer::itemFor(const MeshRenderer& m, const glm::mat4& world, glm::vec3 scale) {
  glm::vec3 extent = m.size * scale;
  Item item{&m,
            &meshes_.get(m),
            glm::scale(world, m.size),
            glm::transpose(glm::inverse(glm::mat3(glm::scale(world, nonZero(m.size))))),
            glm::abs(extent),
            glm::vec3(world[3]),
            0.5f * glm::length(extent),
            0.0f};
  item.depth = glm::dot(item.centre - view_.eye, view_.forward);
  return item;
}

void SceneRenderer::collect() {
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  groundWidth_ = 0.0f;
  Frustum frustum(view_.viewProjection);
  batcher_.begin();
  for (MeshRenderer* m : SceneManager::findObjectsOfType<MeshRenderer>()) {
    if (batcher_.take(*m)) continue;
    const Transform& t = m->gameObject()->transform();
    Item item = itemFor(*m, t.worldMatrix(), t.lossyScale());
    if (m->castShadows && !isTransparent(*m) && !isFloor(item.extent)) casters_.push_back(item);
    if (!isTransparent(*m) && isFloor(item.extent)) noteGround(*m, item);
    if (!frustum.touchesBox(item.model)) {
      ++stats_.culled;
      continue;
    }
    (isTransparent(*m) ? transparent_ : opaque_).push_back(item);
  }
  batcher_.each([&](const GameObject& root, const StaticBatcher::Group& g) { addGroup(root, g, frustum); });
  // Near to far lets early depth tests skip hidden pixels; far to near blends correctly.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::addGroup(const GameObject& root, const StaticBatcher::Group& g, const Frustum& frustum) {
  const Transform& t = root.transform();
  glm::mat4 world = t.worldMatrix();
  glm::vec3 scale = glm::abs(t.lossyScale());
  // The merged mesh is in the batch object's metres: textures map by them.
  Item item{g.look,
            g.gpu.get(),
            world,
            glm::transpose(glm::inverse(glm::mat3(world))),
            scale,
            glm::vec3(world * glm::vec4(g.centre, 1.0f)),
            g.radius * std::max({scale.x, scale.y, scale.z}),
            0.0f};
  item.depth = glm::dot(item.centre - view_.eye, view_.forward);
  if (g.look->castShadows) casters_.push_back(item);
  if (!frustum.touchesSphere(item.centre, item.radius)) {
    ++stats_.culled;
    return;
  }
  opaque_.push_back(item);
}

void SceneRenderer::addLamp(glm::vec3 at, glm::vec3 shown, float intensity, float range, glm::vec4 cone) {
  if (range <= 0.0f || intensity <= 0.0f) return;
  if (!Frustum(view_.viewProjection).touchesSphere(at, range)) return;
  Lamp lamp;
  lamp.position = glm::vec4(at, 1.0f / (range * range));
  lamp.colour = glm::vec4(colour::toLinear(shown) * (intensity * kLampScale), 0.0f);
  lamp.cone = cone;
  lamp.radius = range;
  lamp.strength = glm::dot(glm::vec3(lamp.colour), glm::vec3(0.3f, 0.6f, 0.1f));
  lamps_.push_back(lamp);
}

void SceneRenderer::collectLamps() {
  lamps_.clear();
  bool dusk = glm::dot(sunLight_ * std::max(-sun_.y, 0.0f), glm::vec3(0.3f, 0.6f, 0.1f)) < kDuskLight;
  for (const Light* l : Light::active()) {
    if (l->onAtDusk && !dusk) continue;
    const Transform& t = l->gameObject()->transform();
    float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
    glm::vec4 cone = l->isSpot() ? glm::vec4(glm::normalize(t.forward()), std::cos(half)) : glm::vec4(0, 0, 0, -2.0f);
    addLamp(t.position(), glm::vec3(l->color), l->intensity, l->range, cone);
  }
  stats_.lights = static_cast<int>(lamps_.size());
}

// The `most` lamps that light the item best: those whose reach touches it,
// strongest at its distance first. On a mesh larger than the view's near
// ground (a long floor under a row of lamps) the distance is taken from the
// point of it nearest what the camera looks at, so the lamps in view win.
void SceneRenderer::setLamps(const Item& item, int most) {
  most = std::min(most, kMaxLamps);  // the shader's arrays hold no more
  picked_.clear();
  for (int i = 0; i < static_cast<int>(lamps_.size()); ++i) {
    float d = glm::length(glm::vec3(lamps_[i].position) - item.centre);
    if (d < lamps_[i].radius + item.radius) picked_.push_back(i);
  }
  bool large = item.radius > kLampFocus;
  glm::vec3 toFocus = view_.eye + view_.forward * kLampFocus - item.centre;
  float far = std::max(glm::length(toFocus), 1e-3f);
  glm::vec3 anchor = large ? item.centre + toFocus * std::min(1.0f, item.radius / far) : item.centre;
  float slack = large ? kLampFocus : item.radius;
  auto distance = [&](int i) { return glm::length(glm::vec3(lamps_[i].position) - anchor); };
  auto weight = [&](int i) {
    float d = std::max(distance(i) - slack, 0.0f);
    return lamps_[i].strength / (d * d + 1.0f);
  };
  if (static_cast<int>(picked_.size()) > most) {
    std::partial_sort(picked_.begin(), picked_.begin() + most, picked_.end(), [&](int a, int b) {
      float wa = weight(a), wb = weight(b);
      return wa != wb ? wa > wb : distance(a) < distance(b);
    });
    picked_.resize(static_cast<size_t>(most));
  }
  glm::vec4 position[kMaxLamps], colour[kMaxLamps], cone[kMaxLamps];
  int n = static_cast<int>(picked_.size());
  for (int k = 0; k < n; ++k) {
    const Lamp& l = lamps_[static_cast<size_t>(picked_[k])];
    position[k] = l.position;
    colour[k] = l.colour;
    cone[k] = l.cone;
  }
  lit_->set("uLightCount", n);
  if (n == 0) return;
  lit_->set("uLightPosition[0]", position, n);
  lit_->set("uLightColor[0]", colour, n);
  lit_->set("uLightCone[0]", cone, n);
}

void SceneRenderer::noteGround(const MeshRenderer& m, const Item& item) {
  float width = std::min(item.extent.x, item.extent.z);
  if (width <= groundWidth_) return;
  groundWidth_ = width;
  groundTop_ = item.centre.y + 0.5f * item.extent.y;
  glm::vec3 texture = textures_.average(m.material.texture);
  groundAlbedo_ = colour::toLinear(glm::vec3(m.material.color) * texture);
}

// The lit shader's answer (as light) for an unshadowed matte surface facing straight up.
glm::vec3 SceneRenderer::litGroundColour() const {
  return groundAlbedo_ * (skyAmbient_ + sunLight_ * std::max(-sun_.y, 0.0f));
}

void SceneRenderer::setSky(glm::vec3 background) {
  const SceneLighting* set = SceneLighting::current();
  const SceneLighting& place = set ? *set : kAfternoon;
  if (place.sky.a > 0.0f) background = glm::vec3(place.sky);
  exposure_ = std::max(place.exposure, 0.01f);
  sunLight_ = colour::toLinear(glm::vec3(place.sunColor)) * (kSunStrength * std::max(place.sun, 0.0f));
  // The horizon pales towards the haze, and the haze is a little warmer still.
  bool ownHaze = place.haze.a > 0.0f;
  zenith_ = background * glm::vec3(0.78f, 0.86f, 0.98f);
  horizon_ = glm::mix(background, ownHaze ? glm::vec3(place.haze) : glm::vec3(1.0f), 0.4f);
  fog_ = ownHaze ? glm::vec3(place.haze) : glm::mix(horizon_, glm::vec3(0.8f, 0.78f, 0.72f), 0.25f);
  zenithLight_ = colour::radianceFor(zenith_, exposure_);
  horizonLight_ = colour::radianceFor(horizon_, exposure_);
  glm::vec3 sky = glm::mix(horizonLight_, zenithLight_, 0.6f);
  float grey = glm::dot(sky, glm::vec3(0.2126f, 0.7152f, 0.0722f));
  skyAmbient_ = glm::mix(glm::vec3(grey), sky, kSkyTint) * (kSkyShare * std::max(place.ambient, 0.0f));
}

void SceneRenderer::shadowPass(const RenderQuality& q) {
  // A pass without shadows (the map camera's) keeps the map it finds: the
  // next screen frame wants it again, and reallocating it costs.
  if (q.shadowMapSize > 0) shadow_.resize(q.shadowMapSize);
  else if (shadow_.size() == 0) shadow_.resize(1);
  stats_.shadowMapSize = q.shadowMapSize;
  if (q.shadowMapSize <= 0) return;
  // Without a sun the map is never read: nothing need be drawn into it.
  if (sunLight_ == glm::vec3(0.0f)) return;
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
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

ShaderProgram& SceneRenderer::litFor(const RenderQuality& q) {
  int taps = q.shadowMapSize > 0 ? std::clamp(q.shadowTaps, 1, 8) : 0;
  taps = taps >= 8 ? 8 : taps >= 4 ? 4 : taps;
  std::unique_ptr<ShaderProgram>& p = litVariants_[taps * 2 + (q.fullShading ? 1 : 0)];
  if (!p) {
    p = std::make_unique<ShaderProgram>();
    std::string fragment = "#define SHADOW_TAPS " + std::to_string(taps) + "\n#define FULL_SHADING " +
                           (q.fullShading ? "1" : "0") + "\n" + shaders::kDisplayCurve + shaders::kLitFragment;
    p->build("lit", shaders::kLitVertex, fragment.c_str());
  }
  return *p;
}

void SceneRenderer::setFrameUniforms(const RenderQuality& q) {
  lit_ = &litFor(q);
  lit_->use();
  lit_->set("uViewProjection", view_.viewProjection);
  lit_->set("uSunViewProjection", sunViewProjection_);
  lit_->set("uSunDirection", sun_);
  lit_->set("uSunColor", sunLight_);
  lit_->set("uSkyAmbient", skyAmbient_);
  lit_->set("uGroundAmbient", groundAmbient_);
  lit_->set("uZenith", zenithLight_ * kReflectionShare);
  lit_->set("uHorizon", horizonLight_ * kReflectionShare);
  lit_->set("uEye", view_.eye);
  lit_->set("uFogColor", fog_);
  lit_->set("uFogDensity", q.fogDensity);
  lit_->set("uExposure", exposure_);
  lit_->set("uMetresPerTile", kMetresPerTile);
  lit_->set("uTexture", 0);
  lit_->set("uShadow", 1);
  lit_->set("uShadowTexel", 1.0f / static_cast<float>(std::max(q.shadowMapSize, 1)));
  // About one and a half shadow texels, in metres.
  lit_->set("uShadowNormalOffset", q.shadowMapSize > 0 ? 1.5f * q.shadowDistance / q.shadowMapSize : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_.texture());
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawItem(const Item& item, int lamps) {
  const Material& mat = item.mesh->material;
  setLamps(item, lamps);
  lit_->set("uModel", item.model);
  lit_->set("uNormalMatrix", item.normalMatrix);
  lit_->set("uColor", mat.color);
  lit_->set("uExtent", item.extent);
  lit_->set("uTiling", mat.mainTextureScale);
  lit_->set("uOffset", mat.mainTextureOffset);
  lit_->set("uRoughness", std::clamp(1.0f - mat.smoothness, 0.04f, 1.0f));
  lit_->set("uMetallic", std::clamp(mat.metallic, 0.0f, 1.0f));
  // An emissive surface shows its emission colour however dark it is itself.
  glm::vec3 glow = glm::clamp(mat.emission, glm::vec3(0.0f), glm::vec3(0.98f));
  lit_->set("uEmission", glow == glm::vec3(0.0f) ? glow : colour::radianceFor(glow, exposure_));
  lit_->set("uTextured", mat.texture.empty() ? 0.0f : 1.0f);
  glBindTexture(GL_TEXTURE_2D, textures_.get(mat.texture));
  item.gpu->draw();
  stats_.triangles += item.gpu->triangleCount();
}

void SceneRenderer::skyPass(const RenderQuality& q) {
  sky_.use();
  sky_.set("uInverseViewProjection", glm::inverse(view_.viewProjection));
  sky_.set("uEye", view_.eye);
  sky_.set("uZenith", zenithLight_);
  sky_.set("uHorizon", horizonLight_);
  sky_.set("uFogColor", fog_);
  sky_.set("uExposure", exposure_);
  sky_.set("uFogDensity", q.fogDensity);
  sky_.set("uGroundColor", litGroundColour());
  sky_.set("uGroundHeight", groundTop_);
  sky_.set("uGroundOn", groundWidth_ > 0.0f ? 1.0f : 0.0f);
  sky_.set("uSunDirection", sun_);
  sky_.set("uSunColor", sunLight_);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  // The screen triangle winds the other way from the world's front faces.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::skip(glm::ivec2 size) {
  stats_ = RenderStats{};
  stats_.sceneSize = size;
  stats_.skipped = true;
}

void SceneRenderer::render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q) {
  render(framebuffer, size, q, Camera::main());
}

void SceneRenderer::render(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q, const Camera* camera,
                           RowBand band) {
  stats_ = RenderStats{};
  stats_.sceneSize = size;
  float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
  view_ = camera ? SceneView::fromCamera(*camera, aspect) : SceneView::fallback(aspect);
  // Culling, lamps and the sky all follow the cropped view; the projection
  // itself (pixel sizes for outlines) stays the whole picture's.
  if (band.whole(size.y)) band = RowBand{0, size.y};
  else view_.viewProjection = cropToBand(band, size.y) * view_.viewProjection;
  setSky(camera ? glm::vec3(camera->backgroundColor) : glm::vec3(0.53f, 0.72f, 0.9f));
  sun_ = sunDirection();

  collect();
  collectLamps();
  drawPasses(framebuffer, size, q, band);
}

void SceneRenderer::warmUp(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q) {
  stats_ = RenderStats{};
  stats_.sceneSize = size;
  view_ = SceneView::looking({0, 1, -4}, {0, -0.2f, 1}, {0, 1, 0}, 60.0f, 1.0f, 0.3f, 100.0f);
  setSky(glm::vec3(0.53f, 0.72f, 0.9f));
  sun_ = kDefaultSun;
  static MeshRenderer solid, glass;
  glass.material.transparent = true;
  glass.material.color.a = 0.5f;
  opaque_ = {itemFor(solid, glm::mat4(1.0f), glm::vec3(1.0f))};
  transparent_ = {itemFor(glass, glm::translate(glm::mat4(1.0f), {0.5f, 0.5f, -1.0f}), glm::vec3(1.0f))};
  casters_ = opaque_;
  lamps_.clear();
  groundWidth_ = 0.0f;
  drawPasses(framebuffer, size, q, RowBand{0, size.y});
}

void SceneRenderer::drawPasses(GLuint framebuffer, glm::ivec2 size, const RenderQuality& q, RowBand band) {
  long drawsBefore = GpuMesh::draws();
  groundAmbient_ = (groundWidth_ > 0.0f ? groundAlbedo_ : kDefaultGround) *
                   (skyAmbient_ + sunLight_ * std::max(-sun_.y, 0.0f)) * kGroundBounce;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  shadowPass(q);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, band.first, size.x, band.count);
  glScissor(0, band.first, size.x, band.count);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(fog_.r, fog_.g, fog_.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // outward counter-clockwise triangles, seen through a left-handed view
  setFrameUniforms(q);
  for (const Item& item : opaque_) drawItem(item, q.lights);
  stats_.objects = static_cast<int>(opaque_.size() + transparent_.size());
  skyPass(q);
  stats_.outlined = outlines_.draw(view_, size, meshes_);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!transparent_.empty()) {
    setFrameUniforms(q);
    for (const Item& item : transparent_) drawItem(item, q.lights);
  }
  glDisable(GL_CULL_FACE);
  stats_.particles = particles_.draw(view_, q, fog_);
  // Every pass's meshes (shadow, lit, outlines, see-through), the sky and the particles' one batch.
  stats_.drawCalls = static_cast<int>(GpuMesh::draws() - drawsBefore) + 1 + (stats_.particles > 0 ? 1 : 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace hs
