#pragma once
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.h"

namespace hs {

class PhysicsWorld;
class Rigidbody;

// One wheel of the model, in the body's frame (the object's, without scale).
struct Wheel {
  glm::vec3 position{0.0f};  // centre with the suspension at rest
  bool steered = false;
  bool left = false;
  int axle = 0;  // wheels sharing an axle share an anti-roll bar
  // Updated every substep.
  bool grounded = false;
  float compression = 0.0f;   // metres of travel used; the rest position uses suspensionDistance
  float steerAngle = 0.0f;    // degrees
  float forwardSpeed = 0.0f;  // m/s along the wheel on the ground
};

struct WheelSettings {
  float radius = 0.4f;
  float suspensionDistance = 0.2f;  // travel on each side of the rest position
  float friction = 1.0f;            // tyre grip, times the load
  float motorForce = 8000.0f;       // N, shared by all wheels
  float brakeForce = 16000.0f;      // N, shared by all wheels
  float maxSpeed = 40.0f / 3.6f;    // m/s
  bool tracked = false;
  float turnSpeed = 45.0f;          // degrees per second on the spot (tracked)
  float rollInfluence = 0.1f;       // 0: tyre forces act at the centre of mass height
  float antiRoll = 0.5f;            // of the spring rate, per axle
  float rollingResistance = 0.03f;  // of the load, when neither driving nor braking
  int groundLayers = ~(1 << 2);     // what the wheels stand on: all but "Ignore Raycast"
};

// What the driver asks for in this step.
struct DriveInput {
  float throttle = 0.0f;  // -1..1, driving force forward / backward
  float steer = 0.0f;     // -1..1, right positive
  float brake = 0.0f;     // 0..1
};

// A ray-cast wheel model acting on a Rigidbody in every Bullet substep:
// spring-damper suspension from a ray per wheel, an anti-roll bar per axle,
// drive and brake forces, and tyre grip solved as clamped impulses (a few
// Gauss-Seidel passes over the wheels). Grip also cancels the pull of gravity
// along the ground, so a braked vehicle stands still on a slope. Tracked
// vehicles grip sideways without resisting turns and steer by yaw rate,
// turning on the spot; wheeled ones steer their front wheels.
class RaycastWheels : public btActionInterface {
public:
  explicit RaycastWheels(Rigidbody& body) : body_(&body) {}

  std::vector<Wheel> wheels;
  WheelSettings settings;
  DriveInput input;

  void updateAction(btCollisionWorld* world, btScalar seconds) override;
  void debugDraw(btIDebugDraw*) override {}

private:
  struct Contact {
    btVector3 point, normal, forward, side, grip;  // grip: where tyre forces act
    float load = 0.0f;
    btRigidBody* ground = nullptr;
    float lateral = 0.0f, longitudinal = 0.0f;  // impulses accumulated this substep
  };
  void suspend(btRigidBody& body, float dt);
  void drive(btRigidBody& body, float dt);
  void grip(btRigidBody& body, float dt);
  void turnTracked(btRigidBody& body, float dt);
  btVector3 relativeVelocity(const btRigidBody& body, const Contact& c, const btVector3& at) const;
  Rigidbody* rb() const { return body_.get(); }

  Ref<Rigidbody> body_;
  std::vector<Contact> contacts_;
  std::vector<float> push_;  // suspension force per wheel, N
};

}  // namespace hs
