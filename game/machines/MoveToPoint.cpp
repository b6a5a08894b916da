/*
 * Carries an object to a target's position and rotation, then switches on its collider. Each frame
 * eases the position, adds a constant-speed step and turns at a limited rate; both helpers return
 * the goal itself once it is within reach, so the motion ends exactly there.
 */
#include "game/machines/MoveToPoint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace {
constexpr float kApproachSpeed = 15.0f;  // units per second, on top of the easing
constexpr float kTurnSpeed = 150.0f;     // degrees per second
// Vectors closer than this count as equal, as the engine's vector comparison does.
constexpr float kSame = 1e-5f;

glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
  glm::vec3 d = to - from;
  float length = glm::length(d);
  // The zero test also guards the division below.
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos out of its domain.
  float dot = std::min(std::abs(glm::dot(glm::normalize(from), glm::normalize(to))), 1.0f);
  float angle = glm::degrees(2.0f * std::acos(dot));
  if (angle <= maxDegrees || angle == 0.0f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

bool same(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < kSame; }
}  // namespace

void MoveToPoint::update() {
  if (!target) return;
  float dt = hs::Time::deltaTime();
  hs::Transform& t = transform();
  const hs::Transform& goal = target->transform();
  // A 0.02 second frame closes 2% of the gap, then up to 0.3 units more.
  glm::vec3 p = glm::mix(t.position(), goal.position(), dt);
  t.setPosition(moveTowards(p, goal.position(), kApproachSpeed * dt));
  t.setRotation(rotateTowards(t.rotation(), goal.rotation(), kTurnSpeed * dt));
  if (!same(t.position(), goal.position()) || !same(t.localEulerAngles(), goal.localEulerAngles())) return;
  if (auto* collider = gameObject()->getComponent<hs::Collider>()) collider->setEnabled(true);
}

namespace {
const bool registered = hs::describe<MoveToPoint>("MoveToPoint").field("target", &MoveToPoint::target).done();
}
