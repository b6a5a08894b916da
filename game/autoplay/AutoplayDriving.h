#pragma once
#include <glm/glm.hpp>

namespace hs {
class Transform;
class VehicleController;
}  // namespace hs
class AutoplayInputs;

// Steering and speed as a driver holds them with the arrow keys: a key is
// held while the wheels are short of the wanted lock and let go once they
// are there, and the throttle is held, lifted or braked against the wanted speed.
namespace AutoplayDriving {

// Radians the machine must turn to face `target` (right positive); with
// `reverse`, to point its back at it.
float headingError(const hs::Transform& machine, const glm::vec3& target, bool reverse);

// The steering (-1..1) that turns the machine toward its target while driving
// forward or backward. Wheels steer the other way when backing; tracks turn
// the machine the same way whichever way it drives.
float steerFor(float headingError, bool reverse, bool tracked);

// Speed along the machine's forward axis, km/h (negative backwards).
float forwardSpeed(const hs::VehicleController& vehicle);

// Presses and lets go of the driving keys for a wanted steering (-1..1) and a
// wanted forward speed in km/h (negative backwards, 0 brakes to rest).
void drive(AutoplayInputs& inputs, const hs::VehicleController& vehicle, float steer, float speed);

}  // namespace AutoplayDriving
