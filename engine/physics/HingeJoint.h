#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

class btHingeConstraint;

namespace hs {

struct BodyRecord;
class Rigidbody;

// Joins this object's Rigidbody to `connectedBody` (or to the world when it
// is empty) so that they only turn about one axis through one point. The angle
// is 0 in the pose the two had when the joint was made; limits and motor are
// in degrees. The joint is rebuilt when either body leaves the world or moves
// its centre of mass.
class HingeJoint : public Component {
public:
  ~HingeJoint() override;

  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};            // in this object's space
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // in this object's space
  bool enableCollision = false;      // between the two bodies

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  float minLimit() const { return minLimit_; }
  void setMinLimit(float degrees);
  float maxLimit() const { return maxLimit_; }
  void setMaxLimit(float degrees);
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use);
  float motorTargetVelocity() const { return targetVelocity_; }  // degrees per second
  void setMotorTargetVelocity(float degreesPerSecond);
  float motorForce() const { return motorForce_; }
  void setMotorForce(float force);

  float angle() const;     // degrees
  float velocity() const;  // degrees per second, about the axis
  bool isConnected() const { return constraint_ != nullptr; }
  // While connected: this object's body hangs from the connected one (null: the world).
  const BodyRecord* heldBody() const { return bodyA_; }
  const BodyRecord* holdingBody() const { return bodyB_; }

  // Driven by the physics world's structure sync.
  void dropIfUsing(const BodyRecord* record);
  void dropConstraint();
  void connect();
  // A body that a transform moved drags the other along: Bullet keeps a
  // kinematic body out of islands, so a sleeping partner would hang still.
  void wakeIfDragged();

  void onEnable() override;
  void onDisable() override;

private:
  void applySettings();

  std::unique_ptr<btHingeConstraint> constraint_;
  const BodyRecord* bodyA_ = nullptr;
  const BodyRecord* bodyB_ = nullptr;
  int versionA_ = 0, versionB_ = 0;
  bool useLimits_ = false;
  float minLimit_ = -90.0f, maxLimit_ = 90.0f;
  bool useMotor_ = false;
  float targetVelocity_ = 0.0f;
  float motorForce_ = 0.0f;
  bool registered_ = false;
};

}  // namespace hs
