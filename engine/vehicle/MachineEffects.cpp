/*
 * Drives two particle systems from the vehicle's state by setting their emission rates each frame.
 * Throttle feeds the smoke, while speed feeds the dust, gated by a ground check that casts a ray
 * and compares the surface's texture name with a list. That check runs on a timer and its answer
 * is kept in dusty_ between looks.
 */
#include "engine/vehicle/MachineEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/GroundLayer.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"

namespace hs {
namespace {

constexpr float kProbeEvery = 0.25f;  // seconds between looks at the ground
constexpr float kProbeLength = 4.0f;  // metres below the machine's middle

}  // namespace

void MachineEffects::start() {
  if (!vehicle) vehicle = gameObject()->getComponent<VehicleController>();
}

bool MachineEffects::driving() const { return vehicle && vehicle->isActiveAndEnabled(); }

// Uses vehicle without a null check, so call it only once driving() has returned true, as update
// does.
bool MachineEffects::probeGround() const {
  Rigidbody* body = vehicle->rigidbody();
  RayQuery ray;
  // Starting a metre up keeps the start above ground level at the vehicle's position; of the 4 m
  // length, 3 m are left below that position for a downward ray.
  ray.origin = vehicle->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  ray.maxDistance = kProbeLength;
  ray.layerMask = vehicle->groundLayers;
  // Without this the ray could hit the machine's own body instead of the ground.
  ray.ignore = body ? reinterpret_cast<const btCollisionObject*>(body->bulletBody()) : nullptr;
  RaycastHit hit;
  if (!ray.cast(PhysicsWorld::get(), hit) || !hit.gameObject()) return false;
  // A layer laid over the ground (a gravel area, a dirt track) is what the wheels run on.
  std::string texture = GroundLayer::textureAt(hit.point);
  auto* surface = hit.gameObject()->getComponent<MeshRenderer>();
  // The hit object's own material is consulted only where no ground layer covers the point.
  if (texture.empty() && surface) texture = surface->material.texture;
  return !texture.empty() && std::find(dustyGround.begin(), dustyGround.end(), texture) != dustyGround.end();
}

void MachineEffects::update() {
  bool on = driving();
  // The countdown runs only while driving, and since it starts at zero the first driven frame
  // looks at the ground at once.
  if (on && (probeIn_ -= Time::deltaTime()) <= 0.0f) {
    probeIn_ = kProbeEvery;
    dusty_ = probeGround();
  }
  float load = on ? std::min(std::abs(vehicle->throttle()), 1.0f) : 0.0f;
  float speed = on && dusty_ ? std::abs(vehicle->speed()) : 0.0f;
  if (smoke) {
    // Half throttle gives 3 + 13 * 0.5 = 9.5 puffs per second by default. Undriven, the rate drops
    // to 0 but the system is not stopped here.
    smoke->emissionRate = on ? idleSmoke + (fullSmoke - idleSmoke) * load : 0.0f;
    smoke->startColor = glm::mix(idleColor, loadColor, load);
    if (on && !smoke->isPlaying()) smoke->play();
  }
  if (dust) {
    // With the defaults, 13 km/h on dusty ground gives (13 - 3) * 1.5 = 15 particles per second;
    // below dustFrom the floor keeps the rate at 0.
    dust->emissionRate = std::max(speed - dustFrom, 0.0f) * dustPerKmh;
    if (on && !dust->isPlaying()) dust->play();
  }
}

namespace {
using M = MachineEffects;
const bool registered = describe<M>("MachineEffects")
                            .field("vehicle", &M::vehicle)
                            .field("smoke", &M::smoke)
                            .field("dust", &M::dust)
                            .field("idleSmoke", &M::idleSmoke)
                            .field("fullSmoke", &M::fullSmoke)
                            .field("idleColor", &M::idleColor)
                            .field("loadColor", &M::loadColor)
                            .field("dustPerKmh", &M::dustPerKmh)
                            .field("dustFrom", &M::dustFrom)
                            .field("dustyGround", &M::dustyGround)
                            .done();
}  // namespace

}  // namespace hs
