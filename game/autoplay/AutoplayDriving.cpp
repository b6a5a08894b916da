/*
 * Turns a wanted steering value and speed into keys held or released. Each call to drive compares
 * them with the vehicle's present state and sets all five driving keys, so it has to be repeated
 * as the vehicle moves. headingError and steerFor work out the steering value for a target.
 */
#include "game/autoplay/AutoplayDriving.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/AutoplayInputs.h"

namespace {

constexpr float kFullLockError = 0.4f;  // radians of heading error that ask for full lock
constexpr float kSteerRate = 4.0f;      // how fast the wheels follow the keys, lock per second
constexpr float kSteerBand = 0.05f;

// Where the wheels will be once the keys held now have reached the game.
float predictedSteer(const AutoplayInputs& inputs, const hs::VehicleController& vehicle) {
  float keys = (inputs.keyWanted("Right") ? 1.0f : 0.0f) - (inputs.keyWanted("Left") ? 1.0f : 0.0f);
  float now = vehicle.steer();
  // With a delay of 0.1 s the wheels can move 0.4 of lock, so from centre with Right held the
  // prediction is 0.4.
  float reach = kSteerRate * std::max(inputs.delay(), 1.0f / 60.0f);
  return now + std::clamp(keys - now, -reach, reach);
}

void steerKeys(AutoplayInputs& inputs, const hs::VehicleController& vehicle, float steer) {
  float predicted = predictedSteer(inputs, vehicle);
  // Near full lock the key stays down even inside the band, because letting go would bring the
  // wheels back toward centre.
  bool right = steer > predicted + kSteerBand || (steer > 0.95f && predicted > 0.0f);
  bool left = steer < predicted - kSteerBand || (steer < -0.95f && predicted < 0.0f);
  inputs.key("Right", right);
  inputs.key("Left", left);
}

void speedKeys(AutoplayInputs& inputs, float current, float wanted) {
  bool up = false, down = false, brake = false;
  if (wanted > 0.0f) {
    // The gap between the thresholds lets the vehicle coast: for 15 km/h wanted, Up is held below
    // 14.5 and Space above 18.
    up = current < wanted - 0.5f;
    brake = current > wanted + 3.0f;
  } else if (wanted < 0.0f) {
    down = current > wanted + 0.5f;
    brake = current < wanted - 3.0f;
  } else {
    brake = std::abs(current) > 0.2f;
  }
  inputs.key("Up", up);
  inputs.key("Down", down);
  inputs.key("Space", brake);
}

}  // namespace

float AutoplayDriving::headingError(const hs::Transform& machine, const glm::vec3& target, bool reverse) {
  glm::vec3 to = target - machine.position();
  glm::vec3 ahead = machine.forward(), right = machine.right();
  if (reverse) {
    ahead = -ahead;
    right = -right;
  }
  float x = glm::dot(to, right), z = glm::dot(to, ahead);
  // Zero is dead ahead and positive is to the right, in radians up to pi either way.
  return std::atan2(x, z);
}

float AutoplayDriving::steerFor(float error, bool reverse, bool tracked) {
  // An error of 0.2 gives half lock. Wheels swing a reversing vehicle the other way, hence the
  // flip; tracks do not.
  float s = std::clamp(error / kFullLockError, -1.0f, 1.0f);
  return reverse && !tracked ? -s : s;
}

float AutoplayDriving::forwardSpeed(const hs::VehicleController& vehicle) {
  hs::Rigidbody* rb = vehicle.rigidbody();
  if (!rb) return 0.0f;
  // Signed, negative when rolling backward; 3.6 turns m/s into km/h.
  return glm::dot(rb->velocity(), vehicle.transform().forward()) * 3.6f;
}

void AutoplayDriving::drive(AutoplayInputs& inputs, const hs::VehicleController& vehicle, float steer, float speed) {
  steerKeys(inputs, vehicle, steer);
  speedKeys(inputs, forwardSpeed(vehicle), speed);
}
