#pragma once
#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.h"

namespace hs {

class Collider;
class Component;
class PhysicsWorld;
class Rigidbody;

// Trigger and collision reports, sent after every physics step.
//
// Who meets whom:
// - A pair is two colliders that touch or overlap at the end of the step.
//   Colliders of the same body never pair; two colliders without a body
//   never pair (static triggers ignore the static ground); two solids pair
//   only when at least one belongs to a dynamic (not kinematic) body.
// - A pair with a trigger in it is a trigger pair (enter / stay / exit); a
//   pair of two solids is a collision (enter only).
// - Sleep changes nothing: a pair is tested again when it is new or either
//   side was awake in the step or moved by its transform (which wakes a body);
//   two sleepers nobody moved keep what they had, so a stay stays a stay.
// What is reported, per step, in this order:
// 1. exits owed by colliders that left the world since the last step;
// 2. trigger pairs, ordered by the colliders' creation: a pair new this step
//    gets onTriggerEnter, one seen last step onTriggerStay, one gone since
//    onTriggerExit;
// 3. new collisions get onCollisionEnter(Collision) describing the other side.
// Who hears it: for each of the two colliders (the trigger first), every
// enabled component on the collider's object and, when different, on its
// attached body's object, with `other` the collider of the opposite side.
// Disabled components and inactive objects hear nothing.
// How contacts end without moving apart:
// - collider disabled, its object (or a parent) deactivated, its trigger flag
//   changed: each trigger pair it had gets one onTriggerExit at the next step,
//   to whoever can still hear it; a collision simply ends.
// - collider or object destroyed (or its scene unloaded): its pairs end
//   silently; no report ever names a destroyed collider, and none is sent to
//   or about a collider that was destroyed before its report.
// - a collider disabled during a step's reports misses its remaining enter
//   and stay reports of that step; an exit follows only an enter it received.
// - adding or removing a Rigidbody keeps the pairs of its colliders; a pair
//   that is no longer eligible (now two static colliders) exits normally.
class ContactReporter {
public:
  // Finds this step's contacts and sends the reports.
  void afterStep(PhysicsWorld& world);
  // The collider with this serial left the world; its pairs end at the next step.
  void colliderGone(uint64_t serial);
  size_t triggerPairs() const { return triggers_.size(); }
  size_t collisionPairs() const { return collisions_.size(); }

  // Closest distance (metres) below which two shapes count as touching.
  static constexpr float kTouchDistance = 0.001f;

private:
  struct Key {
    uint64_t a, b;
    auto operator<=>(const Key&) const = default;
  };
  struct Contact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};    // from b toward a
    glm::vec3 velocity{0.0f};  // a's minus b's
  };
  struct Found {
    Key key;
    Collider* a;
    Collider* b;
    Contact contact;
  };
  struct Pair {
    Key key;
    Ref<Collider> a, b;
    bool entered = false;
  };
  enum class Kind { Enter, Stay, Exit, CollisionEnter };
  // An exit owns its colliders' references (its pair is gone); the others
  // point at their pair, which stays put while reports are delivered.
  struct Report {
    Kind kind;
    Key key;
    size_t pair = 0;     // in triggers_ (Enter, Stay) or collisions_ (CollisionEnter)
    Ref<Collider> a, b;  // Exit only
    Contact contact;
  };

  void findTriggers(PhysicsWorld& world, std::vector<Found>& out);
  void findCollisions(PhysicsWorld& world, std::vector<Found>& out);
  static void addFound(std::vector<Found>& out, Collider* a, Collider* b, Contact contact);
  void diff(std::vector<Pair>& state, std::vector<Found>& found, bool triggers, std::vector<Report>& out);
  void deliver(const Report& report);
  void deliverSide(Collider& self, Collider& other, Kind kind, const Contact& contact, bool flip);
  Rigidbody* attachedBody(const Collider& collider) const;
  void dropGone();

  std::vector<Pair> triggers_, collisions_;  // sorted by key
  std::vector<Report> pendingExits_;
  std::vector<uint64_t> gone_;  // serials that left since the last step, in that order
  std::vector<Found> found_;
  std::vector<Pair> next_;
  std::vector<Report> reports_;
  std::vector<Ref<Component>> listeners_;
  const PhysicsWorld* world_ = nullptr;
  uint64_t relinksAtStep_ = 0;
};

}  // namespace hs
