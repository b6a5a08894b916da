#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/GuardedWorld.h"
#include "engine/physics/PhysicsRecords.h"

namespace hs {

class ContactReporter;
class HingeJoint;
class PairFilter;
class TriggerPhase;

// The one Bullet world of the process. It is created on first use and steps in
// the engine's FixedStep hook (after every component's fixedUpdate), in
// kSubsteps Bullet substeps per physics step. Each step:
//   1. structure sync: records of added / removed / changed components become
//      Bullet objects (a body's solid colliders, on its object and on children
//      without a body of their own, form one compound shape);
//   2. transform sync: kinematic bodies, static colliders and re-parented or
//      teleported objects whose transforms changed are pushed into Bullet,
//      waking the sleeping bodies they touched or now overlap (Waker) and
//      those hinged to them; who holds whom is brought up to date (HoldChains). A
//      dynamic body's world pose belongs to the physics: only a change of its
//      own transform (or a new parent) places it; when merely a parent moved,
//      it keeps its world pose. A kinematic body follows its transform, and so
//      its parents;
//   3. Bullet steps (GuardedWorld keeps speeds plausible);
//   4. dynamic bodies' poses are written back to their transforms and the
//      triggers riding on bodies follow; loads at rest on a body they are
//      children of are carried by it, or let go (CarriedLoads);
//   5. the ContactReporter sends trigger and collision reports (triggers are
//      not in Bullet's world: they meet what they overlap in the TriggerPhase).
// Components only register and flag changes; the Bullet objects change in the
// syncs, never inside a step or a report.
class PhysicsWorld {
public:
  static constexpr int kSubsteps = 4;

  static PhysicsWorld& get();
  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  ContactReporter& contacts() { return *contacts_; }
  TriggerPhase& triggerPhase() { return *triggerPhase_; }

  BodyRecord* addBody(Rigidbody& body);
  void removeBody(BodyRecord* record);  // the component has gone
  ColliderRecord* addCollider(Collider& collider);
  void removeCollider(ColliderRecord* record);
  void addJoint(HingeJoint* joint);
  void removeJoint(HingeJoint* joint);
  void addAction(btActionInterface* action);
  void removeAction(btActionInterface* action);
  void markDirty(BodyRecord* record);
  // A carried load is given back to the physics (a speed or force is coming).
  void releaseCarried(BodyRecord* record);
  void markDirty(ColliderRecord* record);
  void markStructureDirty() { structureDirty_ = true; }
  // Components were added, removed or changed since the last structure sync.
  bool structureDirty() const { return structureDirty_; }

  // One physics step of `seconds`.
  void step(float seconds);
  // Brings Bullet up to date with the components (queries call it).
  void syncStructure();
  void syncTransforms();
  long steps() const { return steps_; }

  // The collider a Bullet object (and compound child index) stands for.
  Collider* colliderAt(const btCollisionObject* object, int childIndex) const;
  const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return bodies_; }

  ~PhysicsWorld();

private:
  PhysicsWorld();
  void dropDead();
  void attach(ColliderRecord& record);
  void detach(ColliderRecord& record);
  void addOwnObject(ColliderRecord& record);
  void pushBodies();
  void pushColliders();
  void pushAttached(BodyRecord& body);
  void writeBack();
  void writePose(BodyRecord& body);  // the transform takes the Bullet pose
  void placeTriggers(BodyRecord& body);
  void settleMovedStatics();
  void leaveWorld(BodyRecord& body);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<GuardedWorld> world_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<TriggerPhase> triggerPhase_;
  std::unique_ptr<ContactReporter> contacts_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<HingeJoint*> joints_;
  std::vector<ColliderRecord*> movedStatics_;  // woken for the current step
  bool structureDirty_ = false;
  bool holdsDirty_ = false;
  long steps_ = 0;
  uint64_t nextBodySerial_ = 1;
};

}  // namespace hs
