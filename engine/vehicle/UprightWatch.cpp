#include "engine/vehicle/UprightWatch.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {
namespace {

constexpr float kUpright = 0.94f;   // cos 20 degrees: standing upright
constexpr float kOnItsSide = 0.5f;  // cos 60 degrees: tipped past this, it is on its side
constexpr float kLift = 0.3f;       // metres above the remembered place, so the wheels land

// Only the heading of a rotation: upright, facing the same way.
glm::quat headingOf(const glm::quat& rotation) {
  glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

// The object's pose moved as the vehicle moves from `from` to `to`, at rest.
void place(GameObject& o, const Pose& was, const Pose& from, const Pose& to) {
  glm::quat turn = to.rotation * glm::inverse(from.rotation);
  glm::vec3 position = to.position + turn * (was.position - from.position);
  glm::quat rotation = glm::normalize(turn * was.rotation);
  if (Rigidbody* rb = o.getComponent<Rigidbody>()) {
    rb->teleport(position, rotation);
    return;
  }
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
}

Pose poseOf(const GameObject& o) { return {o.transform().position(), glm::normalize(o.transform().rotation())}; }

// Dynamic bodies below the vehicle keep their world pose when it moves: carry them.
void dynamicBodiesUnder(GameObject& o, std::vector<GameObject*>& out) {
  for (const auto& child : o.children()) {
    if (child->isDestroyed()) continue;
    if (Rigidbody* rb = child->getComponent<Rigidbody>(); rb && !rb->isKinematic()) out.push_back(child.get());
    dynamicBodiesUnder(*child, out);
  }
}

void hangingFrom(GameObject& vehicle, std::vector<GameObject*>& out) {
  for (HingeJoint* j : SceneManager::findObjectsOfType<HingeJoint>()) {
    Rigidbody* holder = j->connectedBody.get();
    GameObject* load = j->gameObject();
    if (!holder || load->isChildOf(&vehicle)) continue;
    GameObject* h = holder->gameObject();
    if (h == &vehicle || h->isChildOf(&vehicle)) out.push_back(load);
  }
}

}  // namespace

void UprightWatch::restart() { lostFor_ = steadyFor_ = 0.0f; }

// The place where a steady stretch began becomes the safe place once the
// stretch has lasted: a machine that drives off an edge is put back a little
// way before it, not on the brink.
void UprightWatch::remember(glm::vec3 position, glm::quat heading, float dt) {
  if (steadyFor_ == 0.0f) {
    candidatePosition_ = position;
    candidateRotation_ = heading;
  }
  steadyFor_ += dt;
  if (steadyFor_ < steadySeconds) return;
  safePosition_ = candidatePosition_;
  safeRotation_ = candidateRotation_;
  steadyFor_ = 0.0f;
}

bool UprightWatch::update(const VehicleController& vehicle, float dt) {
  const Transform& t = vehicle.transform();
  glm::vec3 position = t.position();
  if (!seen_) {
    seen_ = true;
    startHeight_ = position.y;
    safePosition_ = position;
    safeRotation_ = headingOf(t.rotation());
  }
  float up = (glm::normalize(t.rotation()) * glm::vec3(0, 1, 0)).y;
  bool lost = up < kOnItsSide || position.y < startHeight_ - fallDepth;
  lostFor_ = lost ? lostFor_ + dt : 0.0f;
  bool standing = up > kUpright && vehicle.groundedWheels() * 2 >= vehicle.wheelCount() && vehicle.wheelCount() > 0;
  if (!standing) steadyFor_ = 0.0f;
  else remember(position, headingOf(t.rotation()), dt);
  return lostFor_ >= lostSeconds;
}

void UprightWatch::putBack(VehicleController& vehicle, glm::vec3 position, glm::quat rotation) {
  GameObject& v = *vehicle.gameObject();
  Pose from = poseOf(v);
  Pose to{position + glm::vec3(0, kLift, 0), glm::normalize(rotation)};
  std::vector<GameObject*> loads;
  dynamicBodiesUnder(v, loads);
  hangingFrom(v, loads);
  std::vector<Pose> was;
  for (GameObject* load : loads) was.push_back(poseOf(*load));
  place(v, from, from, to);
  for (size_t i = 0; i < loads.size(); ++i) place(*loads[i], was[i], from, to);
}

}  // namespace hs
