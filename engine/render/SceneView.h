#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace hs {

class Camera;

// Where the world is seen from, as matrices for the GL passes. The scenes use
// the game-engine convention (x right, y up, z forward: left-handed), so the
// view keeps z forward and the projection is the left-handed one; nothing is
// mirrored on screen.
struct SceneView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0, 0, 1};
  float nearClip = 0.3f, farClip = 1000.0f;

  static SceneView fromCamera(const Camera& camera, float aspect);
  // A default view for scenes without a camera: above the origin looking down the z axis.
  static SceneView fallback(float aspect);
  // Where a world point lands on a screen of `size` pixels (origin top
  // left), or nothing when it is behind the camera.
  std::optional<glm::vec2> screenPoint(glm::vec3 world, glm::vec2 size) const;

  static SceneView looking(glm::vec3 eye, glm::vec3 forward, glm::vec3 up, float fovDegrees, float aspect,
                           float nearClip, float farClip);
};

// The sun's orthographic view for the shadow map: a square `radius` metres
// around `focus`, snapped to whole shadow texels so shadows do not shimmer
// while the camera moves.
glm::mat4 sunViewProjection(glm::vec3 sunDirection, glm::vec3 focus, float radius, int mapSize);

}  // namespace hs
