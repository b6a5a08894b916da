#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hs {

class VehicleController;

// Watches one vehicle for a dead end: below the ground it started on, upside
// down or on its side, for `lostSeconds` in a row. Meanwhile it remembers the
// last place from which the vehicle stood upright on its wheels for
// `steadySeconds` in a row (at first: where it was first seen), so that it
// can be put back there (putBack).
class UprightWatch {
public:
  float lostSeconds = 3.0f;
  float steadySeconds = 2.0f;
  float fallDepth = 3.0f;  // metres below its first place that count as below the ground

  // One physics step of `dt`; true when the vehicle is lost and should be put back.
  bool update(const VehicleController& vehicle, float dt);
  glm::vec3 safePosition() const { return safePosition_; }
  glm::quat safeRotation() const { return safeRotation_; }
  // Starts counting afresh (after a put-back, or while the vehicle is locked).
  void restart();

  // Puts the vehicle at rest at the pose, upright, with what it carries: the
  // loads made its children and the bodies hinged to its parts (a bar on the
  // hook) move with it and keep their place on it.
  static void putBack(VehicleController& vehicle, glm::vec3 position, glm::quat rotation);

private:
  void remember(glm::vec3 position, glm::quat heading, float dt);

  bool seen_ = false;
  float startHeight_ = 0.0f;
  float lostFor_ = 0.0f, steadyFor_ = 0.0f;
  glm::vec3 safePosition_{0.0f};
  glm::quat safeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 candidatePosition_{0.0f};
  glm::quat candidateRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hs
