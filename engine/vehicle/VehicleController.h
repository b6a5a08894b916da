#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

class RaycastWheels;
class Rigidbody;

// The player's vehicle: a Rigidbody on ray-cast wheels, driven by the arrow
// keys / WASD / gamepad ("Vertical", "Horizontal") and Space to brake when
// readKeyboard is set, and by the on-screen controls through the ops
// GasDown/GasUp, BrakeDown/BrakeUp (brake, then reverse), LeftDown/LeftUp,
// RightDown/RightUp. Driving against the motion brakes first.
//
// Wheels: the `wheels` objects (their positions are read at start and they are
// turned and spun as the vehicle drives), else `wheelPositions` (in the
// object's space), else the children whose names start with "Wheel". Wheels
// ahead of the middle steer. The centre of mass is put at the wheels' middle
// (plus centerOfMassOffset), which keeps the vehicle on its wheels.
//
// Disabling the component ends the player's control: the vehicle brakes to
// rest. While pressureBrake is set, every physics step takes the fraction
// 2 x step time off the body's velocity.
class VehicleController : public Component {
public:
  VehicleController();
  ~VehicleController() override;

  float maxSpeed = 40.0f;       // km/h
  float motorForce = 8000.0f;   // N, all wheels together
  float brakeForce = 16000.0f;  // N, all wheels together
  float steerAngle = 30.0f;     // degrees at low speed
  bool tracked = false;         // turns on the spot by running its tracks against each other
  float turnSpeed = 45.0f;      // degrees per second, tracked
  float wheelRadius = 0.4f;
  float suspensionDistance = 0.2f;
  float wheelFriction = 1.0f;
  std::vector<Ref<GameObject>> wheels;
  std::vector<glm::vec3> wheelPositions;
  glm::vec3 centerOfMassOffset{0.0f};
  int groundLayers = ~(1 << 2);  // layer mask the wheels stand on
  bool readKeyboard = true;

  // 0 touch buttons, 1 on-screen steering wheel (SetSteer), 2 tilt (the "Tilt" axis).
  static inline int steeringMode = 0;
  static inline bool pressureBrake = false;

  // The first active, enabled vehicle of the loaded scenes, or null.
  static VehicleController* active();

  float speed() const;  // km/h
  Rigidbody* rigidbody() const;

  // Inputs besides the keyboard and the buttons (autopilots, the wheel widget).
  void setThrottle(float value);  // -1..1
  void setSteer(float value);     // -1..1, right positive
  void setBrake(bool on);
  void setHandbrake(bool on);
  int wheelCount() const;
  int groundedWheels() const;  // touching the ground in the last substep
  // The combined wishes of the last physics step.
  float throttle() const { return appliedThrottle_; }
  float steer() const { return appliedSteer_; }
  bool braking() const { return appliedBrake_ > 0.0f; }

  void GasDown() { gasButton_ = true; }
  void GasUp() { gasButton_ = false; }
  void BrakeDown() { brakeButton_ = true; }
  void BrakeUp() { brakeButton_ = false; }
  void LeftDown() { leftButton_ = true; }
  void LeftUp() { leftButton_ = false; }
  void RightDown() { rightButton_ = true; }
  void RightUp() { rightButton_ = false; }

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void fixedUpdate() override;
  void update() override;

private:
  void layOutWheels();
  void readControls(float dt);
  void applyPressureBrake(float dt);

  std::unique_ptr<RaycastWheels> model_;
  bool actionAdded_ = false;
  std::vector<Ref<GameObject>> wheelObjects_;
  std::vector<glm::vec3> wheelRest_;      // wheel objects' rest positions, body frame
  std::vector<glm::quat> wheelRotation_;  // and their rotations relative to the body
  std::vector<float> wheelSpin_;
  float throttle_ = 0.0f, steer_ = 0.0f;
  bool brake_ = false, handbrake_ = false;
  bool gasButton_ = false, brakeButton_ = false, leftButton_ = false, rightButton_ = false;
  float appliedThrottle_ = 0.0f, appliedSteer_ = 0.0f, appliedBrake_ = 0.0f;
};

}  // namespace hs
