/*
 * Turns a camera pose, or the sun's direction, into left-handed matrices with GL's -1 to 1 depth.
 * Camera and fallback views both go through one builder that limits the lens values, and
 * screenPoint later reads the combined matrix stored there. The sun's matrix is built separately,
 * as a box around a focus point.
 */
#include "engine/render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace hs {

SceneView SceneView::looking(glm::vec3 eye, glm::vec3 forward, glm::vec3 up, float fovDegrees, float aspect,
                             float nearClip, float farClip) {
  SceneView v;
  v.eye = eye;
  v.forward = glm::normalize(forward);
  v.nearClip = std::max(nearClip, 0.01f);
  v.farClip = std::max(farClip, v.nearClip + 0.1f);
  v.view = glm::lookAtLH(eye, eye + v.forward, up);
  float fov = glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f));
  v.projection = glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

SceneView SceneView::fromCamera(const Camera& camera, float aspect) {
  const Transform& t = camera.gameObject()->transform();
  SceneView v = looking(t.position(), t.forward(), t.up(), camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
  // A positive size is half the view's height and replaces the perspective projection; the product
  // must then be rebuilt, since looking already stored the perspective one.
  if (camera.orthographicSize > 0.0f) {
    float h = camera.orthographicSize, w = h * aspect;
    v.projection = glm::orthoLH_NO(-w, w, -h, h, v.nearClip, v.farClip);
    v.viewProjection = v.projection * v.view;
  }
  return v;
}

std::optional<glm::vec2> SceneView::screenPoint(glm::vec3 world, glm::vec2 size) const {
  glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  // Points level with or behind the eye have no place on screen, and dividing by their w would
  // mirror them or fail.
  if (clip.w <= 0.0f) return std::nullopt;
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Y flips so row 0 is the top: ndc (0.5, 0.5) in 800x600 gives (600, 150).
  return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

SceneView SceneView::fallback(float aspect) {
  return looking({0, 8, -16}, glm::vec3(0, -0.35f, 1), {0, 1, 0}, 60.0f, aspect, 0.3f, 1000.0f);
}

glm::mat4 sunViewProjection(glm::vec3 sunDirection, glm::vec3 focus, float radius, int mapSize) {
  glm::vec3 dir = glm::normalize(sunDirection);
  // A near-vertical sun would be almost parallel to the Y axis, leaving lookAt no usable sideways
  // direction.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the focus to the texel grid in the light's view.
  float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  glm::vec3 f = glm::vec3(view * glm::vec4(focus, 1.0f));
  // Whole-texel steps keep shadow edges from shimmering as the camera moves: with radius 32 and
  // 1024 texels, a texel is 0.0625, so 10.1 becomes 10.0625.
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // Depth range reaches well behind the focus so tall objects outside the square still cast.
  glm::mat4 proj =
      glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius, f.z - 4.0f * radius, f.z + 2.0f * radius);
  return proj * view;
}

}  // namespace hs
