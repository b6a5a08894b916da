#pragma once
#include <memory>
#include <vector>

#include "engine/physics/PhysicsRecords.h"

namespace hs {

// Loads at rest in or on a body whose object they are children of (stones in
// a truck bed, a crate on forks) cost the solver nothing. A dynamic body that
// has kept still in its parent's frame for kRestSteps rides as a kinematic
// part of the body above it: it follows its transform (its local pose under
// the carrier stays put), its weight presses on the machine, and it never
// meets the carrier or the carrier's other loads (one holding chain,
// HoldChains). It goes back to the physics, at the speed it rode at, as soon
// as something could move it:
// - the pull it feels in its parent's frame (gravity less the carrier's
//   acceleration, smoothed over kAccelerationSeconds) turns by more than
//   kSlipDegrees or falls below kMinPull of what it was (the bed tips, the
//   truck brakes or drops);
// - a solid outside its chain touches it (a loose load keeping still under
//   the same carrier only leans on it);
// - its own transform or its parent is set, or it is given a speed or force;
// - the carrier leaves the world or its shape or settings change.
// To the game it stays the dynamic body it was: the same component settings,
// speed, trigger pairs.
class CarriedLoads {
public:
  using Bodies = std::vector<std::unique_ptr<BodyRecord>>;

  static constexpr int kRestSteps = 25;                 // half a second at rest relative to the carrier
  static constexpr float kRestSpeed = 0.05f;            // m/s in its parent's frame
  static constexpr float kRestSpin = 0.05f;             // rad/s in its parent's frame
  static constexpr float kSlipDegrees = 10.0f;          // well inside the slope a resting load slides at
  static constexpr float kAccelerationSeconds = 0.15f;  // how long an acceleration must last to be felt
  static constexpr float kMinPull = 0.6f;               // of the pull it came to rest in

  // The loads' weight onto the machines that carry them, for the coming step.
  static void beforeStep(const Bodies& bodies);
  // After the step (and follow): loads that came to rest are taken, carried
  // loads that could move are let go. True when any was taken or let go.
  static bool afterStep(const Bodies& bodies, btDiscreteDynamicsWorld& world, float seconds);
  // Back to the physics at the speed it rode at (no-op when not carried).
  static void release(BodyRecord& body, btDiscreteDynamicsWorld& world);
  // Let go of every load whose carrier has gone from the world.
  static void releaseOrphans(const Bodies& bodies, btDiscreteDynamicsWorld& world);
  // The Bullet body where its transform now is.
  static void follow(BodyRecord& body, btDiscreteDynamicsWorld& world);

private:
  static void take(BodyRecord& body, const BodyRecord& carrier);
  static void watchRest(BodyRecord& body, const BodyRecord* carrier, const glm::vec3& pull, float seconds);
  static bool releaseTouched(btDiscreteDynamicsWorld& world);
};

}  // namespace hs
