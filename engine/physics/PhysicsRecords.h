#pragma once
// The physics world's bookkeeping behind each component: which Bullet objects
// stand for it. Internal to engine/physics and engine/vehicle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/TransformWatch.h"

namespace hs {

class Collider;
class Rigidbody;
struct BodyRecord;
struct ColliderRecord;

// The user pointer of every Bullet object the world creates.
struct ProxyInfo {
  enum class Kind { Static, Trigger, Body };
  Kind kind = Kind::Static;
  ColliderRecord* collider = nullptr;       // Static and Trigger objects
  BodyRecord* body = nullptr;               // Body objects, and the body a trigger rides on
  btBroadphaseProxy* phaseProxy = nullptr;  // in the TriggerPhase
};

// The body a Bullet object stands for, or null for static colliders and triggers.
inline const BodyRecord* bodyOf(const btCollisionObject* o) {
  auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
  return info && info->kind == ProxyInfo::Kind::Body ? info->body : nullptr;
}

// A placement without scale: Bullet's frames.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ColliderRecord {
  Collider* component = nullptr;  // null once the collider has gone; dropped at the next sync
  uint64_t serial = 0;
  BodyRecord* body = nullptr;  // the body it is part of, as last built
  bool trigger = false;        // as last built
  bool shapeDirty = true;
  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 builtScale{1.0f};
  // Static solids and every trigger have an object of their own.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  ProxyInfo proxy;
  // Placement relative to the body's Bullet frame (centre of mass), when attached.
  Pose local;
  TransformWatch watch;  // up to the body's object, or to the scene root
};

struct BodyRecord {
  Rigidbody* component = nullptr;  // null once the body has gone; dropped at the next sync
  uint64_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape, when the body needs one
  std::vector<ColliderRecord*> solids;         // in compound child order
  std::vector<ColliderRecord*> triggers;
  bool inWorld = false;
  bool built = false;      // added to the world at least once
  bool dirty = true;       // shape or settings to rebuild at the next sync
  bool kinematic = false;  // as last built
  int frameVersion = 0;    // bumps when the body's frame moves relative to its object
  glm::vec3 centerOfMass{0.0f};
  glm::vec3 velocityBeforeStep{0.0f};
  bool activeInStep = false;             // awake when the last step began
  bool placedInStep = false;             // its transform placed it (or, kinematic, moved it) for this step
  int depth = 0;                         // in the hierarchy: parents write back before children
  const BodyRecord* above = nullptr;     // the nearest body on the objects above it (HoldChains)
  const BodyRecord* holder = nullptr;    // what holds it (HoldChains), or null when loose
  const BodyRecord* holdRoot = nullptr;  // the top of its chain of holders: itself when loose
  // A dynamic body riding as a kinematic part of the body it rests on (CarriedLoads).
  const BodyRecord* carrier = nullptr;
  glm::vec3 lastLocalPosition{0.0f};  // its local pose after the last step
  glm::quat lastLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 acceleration{0.0f};  // smoothed over the last steps (CarriedLoads)
  int restSteps = 0;             // steps at rest relative to the body above it
  glm::vec3 restPull{0.0f};      // the pull it felt, in its parent's frame, as it came to rest
  ProxyInfo proxy;
  TransformWatch watch;  // up to the scene root
};

}  // namespace hs
