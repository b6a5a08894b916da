#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace hs {

struct BodyRecord;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freeze flags of Rigidbody::constraints (world axes), bit values as layouts write them.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

// A physics body. The colliders on its object and on its children (down to
// the next Rigidbody) are its shape. Dynamic bodies move their transform after
// every physics step; setting their own transform places them, but a parent
// moving does not carry them (a stone made a child of a truck bed rides only
// as far as friction takes it). Kinematic bodies follow their transform,
// parents included (and push what they meet). A dynamic child at rest in or
// on a body above it rides with that body until it would move (CarriedLoads). Disabling the component or its object
// takes the body out of the world; its colliders are then static until a body takes them again. Setters take effect at
// the next physics step or query.
class Rigidbody : public Component {
public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  int constraints() const { return constraints_; }
  void setConstraints(int flags);
  // Kept for the renderer; poses are written at every physics step.
  bool interpolation() const { return interpolation_; }
  void setInterpolation(bool on) { interpolation_ = on; }
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // In the object's frame (without scale).
  glm::vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(glm::vec3 local);

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(glm::vec3 velocity);
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Kinematic bodies travel there in the next step (pushing what they meet);
  // dynamic bodies are placed there.
  void movePosition(glm::vec3 position);
  void moveRotation(glm::quat rotation);
  // Puts the body there at rest at the next step, wherever its parents are
  // (a dynamic child is otherwise left where it is when they move).
  void teleport(glm::vec3 position, glm::quat rotation);
  bool isSleeping() const;
  void wakeUp();

  // Engine use: the Bullet body while the component is in the world.
  btRigidBody* bulletBody() const;
  BodyRecord* record() const { return record_; }

  void onEnable() override;
  void onDisable() override;

private:
  void changed();
  void loosen();  // a carried load takes a speed or force as the dynamic body it is

  BodyRecord* record_ = nullptr;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = RigidbodyConstraints::None;
  bool interpolation_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 velocity_{0.0f};  // kept while out of the world
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace hs
