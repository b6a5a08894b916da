/*
 * Mirrors the game's bodies, colliders and hinges into a Bullet world and carries poses both ways
 * around each fixed step. Adding, removing or marking something only changes its record and sets
 * structureDirty_; syncStructure() later does the Bullet work in one go. A step syncs structure,
 * pushes transforms the game moved, simulates, writes the results back and then reports contacts.
 * Records are held by pointer, so the addresses stored in Bullet objects and in other records
 * survive growth and sorting of the lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyBuilder.h"
#include "engine/physics/CarriedLoads.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/GuardedWorld.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/HoldChains.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPhase.h"
#include "engine/physics/Waker.h"

namespace hs {
namespace {

constexpr float kGravity = -9.81f;

// Starts at the collider's own object, so a body there wins over one further up. It does not ask
// for inWorld, because a body added since the last sync enters the world later in that same sync.
BodyRecord* findBody(const Collider& collider) {
  for (const GameObject* o = collider.gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->record()) return rb->record();
  return nullptr;
}

int depthOf(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

// The first call also hooks step() into the engine's fixed step; the static initialiser makes that
// happen once.
PhysicsWorld& PhysicsWorld::get() {
  // Never destroyed: components of scenes torn down at exit still unregister.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    Engine::get().addHook(Engine::Phase::FixedStep, [w] { w->step(Time::fixedDeltaTime); });
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<ContactDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<GuardedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()),
      triggerPhase_(std::make_unique<TriggerPhase>(*dispatcher_)),
      contacts_(std::make_unique<ContactReporter>()) {
  world_->setGravity(btVector3(0, kGravity, 0));
  // Push overlaps apart without adding velocity: landing bodies would hop.
  world_->getSolverInfo().m_splitImpulse = true;
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Resting and static objects keep their bounds; whatever moves updates its own.
  world_->setForceUpdateAllAabbs(false);
  dispatcher_->setNearCallback(&PairFilter::nearCallback);
}

PhysicsWorld::~PhysicsWorld() = default;

BodyRecord* PhysicsWorld::addBody(Rigidbody& body) {
  auto r = std::make_unique<BodyRecord>();
  r->component = &body;
  r->serial = nextBodySerial_++;
  r->proxy = {ProxyInfo::Kind::Body, nullptr, r.get()};
  // No motion state: poses are pushed and written back by this class. The shape is null too, so
  // the body must not enter the world until the structure sync has built it.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, nullptr);
  r->body = std::make_unique<btRigidBody>(info);
  r->body->setUserPointer(&r->proxy);
  r->body->setLinearVelocity(toBt(body.velocity()));
  r->body->setAngularVelocity(toBt(body.angularVelocity()));
  bodies_.push_back(std::move(r));
  structureDirty_ = true;
  return bodies_.back().get();
}

// The record stays until dropDead(), because Bullet, hinges and colliders may still point to it. A
// null component marks it as gone.
void PhysicsWorld::removeBody(BodyRecord* record) {
  record->component = nullptr;
  structureDirty_ = true;
}

ColliderRecord* PhysicsWorld::addCollider(Collider& collider) {
  auto r = std::make_unique<ColliderRecord>();
  r->component = &collider;
  r->serial = collider.serial();
  colliders_.push_back(std::move(r));
  structureDirty_ = true;
  return colliders_.back().get();
}

void PhysicsWorld::removeCollider(ColliderRecord* record) {
  // The reporter is told right away by serial, while the record itself waits for the next sync.
  contacts_->colliderGone(record->serial);
  record->component = nullptr;
  structureDirty_ = true;
}

void PhysicsWorld::addJoint(HingeJoint* joint) {
  joints_.push_back(joint);
  structureDirty_ = true;
}

// Acts at once, unlike the other removals; HingeJoint drops its constraint before calling this.
void PhysicsWorld::removeJoint(HingeJoint* joint) { eraseValue(joints_, joint); }

void PhysicsWorld::addAction(btActionInterface* action) { world_->addAction(action); }
void PhysicsWorld::removeAction(btActionInterface* action) { world_->removeAction(action); }

void PhysicsWorld::releaseCarried(BodyRecord* record) {
  if (!record->carrier) return;
  CarriedLoads::release(*record, *world_);
  holdsDirty_ = true;
}

void PhysicsWorld::markDirty(BodyRecord* record) {
  record->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::markDirty(ColliderRecord* record) {
  record->shapeDirty = true;
  structureDirty_ = true;
}

// Relies on `solids` being in compound child order. An index out of range, such as the -1 of a
// lone shape, falls back to the first solid: with three solids, index 5 gives solids[0].
Collider* PhysicsWorld::colliderAt(const btCollisionObject* object, int childIndex) const {
  auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  if (!info) return nullptr;
  if (info->kind != ProxyInfo::Kind::Body) return info->collider ? info->collider->component : nullptr;
  const auto& solids = info->body->solids;
  if (solids.empty()) return nullptr;
  size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size() ? childIndex : 0;
  return solids[i]->component;
}

void PhysicsWorld::step(float seconds) {
  syncStructure();
  syncTransforms();
  // Taken after the sync and before the solver changes anything, so these are the values each body
  // enters the step with.
  for (auto& b : bodies_) {
    b->velocityBeforeStep = toGlm(b->body->getLinearVelocity());
    b->activeInStep = b->body->isActive();
  }
  CarriedLoads::beforeStep(bodies_);
  // Substeps of exactly seconds / kSubsteps: Bullet keeps no remainder.
  world_->stepSimulation(seconds, kSubsteps, seconds / kSubsteps);
  ++steps_;
  writeBack();
  // The call comes first in the condition so that it runs even when holdsDirty_ is already set.
  holdsDirty_ = CarriedLoads::afterStep(bodies_, *world_, seconds) || holdsDirty_;
  contacts_->afterStep(*this);
  settleMovedStatics();
}

// Cuts every tie to the dead records before erasing them: carried loads, then hinges, then
// colliders, then the bodies themselves. Touching bodies are woken while the leaving ones are
// still in the world.
void PhysicsWorld::dropDead() {
  CarriedLoads::releaseOrphans(bodies_, *world_);
  for (auto& b : bodies_)
    if (!b->component)
      for (HingeJoint* j : joints_) j->dropIfUsing(b.get());
  for (auto& c : colliders_)
    if (!c->component) detach(*c);
  std::erase_if(colliders_, [](auto& c) { return !c->component; });
  std::vector<btRigidBody*> leaving;
  for (auto& b : bodies_)
    if (!b->component && b->inWorld) leaving.push_back(b->body.get());
  // What sleeps on a body that goes would otherwise hang where it lay.
  for (btRigidBody* b : leaving) {
    Waker::wakeTouching(*world_, *b);
    triggerPhase_->remove(*b);
  }
  world_->removeRigidBodies(leaving);
  for (auto& b : bodies_) {
    if (b->component) continue;
    // Its colliders are attached anew by the structure sync.
    for (auto* list : {&b->solids, &b->triggers})
      for (ColliderRecord* c : std::exchange(*list, {})) {
        // The list has already been emptied by the exchange, so detach() need not touch this dying
        // body. Without a body or object the collider counts as not built, and syncStructure()
        // attaches it again.
        c->body = nullptr;
        detach(*c);
      }
  }
  std::erase_if(bodies_, [](auto& b) { return !b->component; });
}

// Reverses attach() but keeps the shape. A trigger is registered only with the trigger phase, so
// only a solid has to leave Bullet's world.
void PhysicsWorld::detach(ColliderRecord& r) {
  if (r.object && r.objectInWorld) {
    triggerPhase_->remove(*r.object);
    // A static collider joins no island: nothing else wakes what sleeps on it.
    if (!r.trigger) {
      Waker::wakeTouching(*world_, *r.object);
      world_->removeCollisionObject(r.object.get());
    }
  }
  r.object.reset();
  r.objectInWorld = false;
  if (r.body) {
    eraseValue(r.body->solids, &r);
    eraseValue(r.body->triggers, &r);
    // The body's shape still contains this collider until it is rebuilt.
    r.body->dirty = true;
    r.body = nullptr;
  }
}

// Expects a detached collider, or it would be listed twice. A solid on a body gets no Bullet
// object of its own and waits for the body's rebuild; static solids and triggers get one here,
// which addOwnObject() places later.
void PhysicsWorld::attach(ColliderRecord& r) {
  BodyRecord* body = findBody(*r.component);
  r.body = body;
  r.trigger = r.component->isTrigger();
  if (r.shapeDirty || !r.shape) BodyBuilder::buildShape(r);
  // Starts the watch afresh for the new owner; the result is ignored because the current pose is
  // what later checks compare with.
  r.watch.forget();
  r.watch.check(*r.component->gameObject(), body ? body->component->gameObject() : nullptr);
  if (body && !r.trigger) {
    body->solids.push_back(&r);
    body->dirty = true;
    return;
  }
  if (body) body->triggers.push_back(&r);
  r.proxy = {r.trigger ? ProxyInfo::Kind::Trigger : ProxyInfo::Kind::Static, &r, body};
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setUserPointer(&r.proxy);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Triggers report overlaps without pushing anything.
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  r.object->setFriction(0.6f);
}

void PhysicsWorld::addOwnObject(ColliderRecord& r) {
  // A trigger on a body is placed from the body's Bullet frame, so this has to wait until the body
  // has been rebuilt.
  if (r.body) {
    BodyBuilder::placeInBody(r, *r.body);
    r.object->setWorldTransform(r.body->body->getWorldTransform() * toBt(r.local.position, r.local.rotation));
  } else {
    Pose p = BodyBuilder::colliderPose(*r.component);
    r.object->setWorldTransform(toBt(p.position, p.rotation));
  }
  // Static objects sleep, as Bullet's own static bodies do: pairs of two
  // sleeping objects are left alone. A trigger riding on a body moves with it.
  if (!r.body) r.object->forceActivationState(ISLAND_SLEEPING);
  // Group 1 with mask -1 excludes nothing; the choice of pairs is left to PairFilter.
  if (!r.trigger) world_->addCollisionObject(r.object.get(), 1, -1);
  triggerPhase_->add(*r.object);
  r.objectInWorld = true;
}

// Applies pending changes in a fixed order: dead records out, affected bodies out of the world,
// colliders re-attached, bodies rebuilt, own objects placed, hinges joined. Each stage uses what
// the one before it has set up.
void PhysicsWorld::syncStructure() {
  if (!structureDirty_) return;
  // Cleared first, so a change marked while the sync runs is kept for the next one.
  structureDirty_ = false;
  dropDead();
  // Which colliders change their place: a new body, a new trigger flag, a new shape.
  std::vector<ColliderRecord*> moving;
  for (auto& c : colliders_) {
    BodyRecord* want = findBody(*c->component);
    // A solid on a body has no object of its own, so being listed with the body is what counts as
    // built.
    bool built = c->object || (c->body && !c->trigger);
    if (built && want == c->body && c->trigger == c->component->isTrigger() && !c->shapeDirty) continue;
    moving.push_back(c.get());
    // Both the old and the new owner need a rebuild, since one loses a part and the other gains
    // it.
    if (c->body) c->body->dirty = true;
    if (want) want->dirty = true;
  }
  // Bodies leave the world before any shape they use is replaced.
  for (auto& b : bodies_)
    if (b->dirty && b->inWorld) leaveWorld(*b);
  for (ColliderRecord* c : moving) {
    detach(*c);
    attach(*c);
  }
  for (auto& b : bodies_) {
    b->depth = depthOf(*b->component->gameObject());
    if (!b->dirty) continue;
    BodyBuilder::rebuild(*b, *world_);
    triggerPhase_->add(*b->body);
  }
  // Depth order puts parents ahead of their children for the write-back. The stable sort keeps
  // bodies of equal depth in their existing order.
  std::stable_sort(bodies_.begin(), bodies_.end(), [](auto& x, auto& y) { return x->depth < y->depth; });
  for (auto& c : colliders_)
    if (c->object && !c->objectInWorld) addOwnObject(*c);
  // Comes after the rebuilds, which can change a body's frame version; connect() returns early for
  // a hinge that still fits.
  for (HingeJoint* j : joints_) j->connect();
  holdsDirty_ = true;
}

// The record and its btRigidBody stay alive, ready for the rebuild to put them back.
void PhysicsWorld::leaveWorld(BodyRecord& b) {
  triggerPhase_->remove(*b.body);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Bodies go first because the hinges read the placedInStep flags set there. Holders are worked out
// last, when structure and parents are settled.
void PhysicsWorld::syncTransforms() {
  pushBodies();
  for (HingeJoint* j : joints_) j->wakeIfDragged();
  pushColliders();
  // A re-parented collider may belong to another body now.
  if (structureDirty_) syncStructure();
  if (holdsDirty_) HoldChains::update(bodies_, joints_);
  holdsDirty_ = false;
}

// Tells apart a body the game placed itself, one that only moved with its parent (Carried) and one
// with a new parent (Relinked). Kinematic and carried bodies follow a moving parent, while a loose
// dynamic body keeps its world pose.
void PhysicsWorld::pushBodies() {
  for (auto& b : bodies_) {
    if (!b->component || !b->inWorld) continue;
    GameObject& o = *b->component->gameObject();
    auto change = b->watch.check(o, nullptr);
    // Being moved along by a parent is normal for a carried load; any other change ends the
    // carrying.
    if (b->carrier && change != TransformWatch::Change::None && change != TransformWatch::Change::Carried) {
      CarriedLoads::release(*b, *world_);  // placed or re-parented by the game
      holdsDirty_ = true;
    }
    // Read after the release above, because that can change the carrier.
    bool follows = b->kinematic || b->carrier;
    b->placedInStep = change != TransformWatch::Change::None && (follows || change != TransformWatch::Change::Carried);
    holdsDirty_ = holdsDirty_ || change == TransformWatch::Change::Relinked;  // a new parent may hold it
    if (change == TransformWatch::Change::Carried && !follows) {
      // A parent moved: the physics owns a dynamic body's world pose, so the
      // body stays where it is and its local pose gives way.
      writePose(*b);
    } else if (change != TransformWatch::Change::None) {
      // Wakes the neighbours at the old place, before the body moves away from them.
      Waker::wakeTouching(*world_, *b->body);
      BodyBuilder::pushPose(*b, *world_);
    }
    pushAttached(*b);
  }
}

// Keeps the colliders on child objects in line with their body. A pure move only updates the
// offset, while a new parent or scale sends the collider back through the structure sync.
void PhysicsWorld::pushAttached(BodyRecord& b) {
  const GameObject* bodyObject = b.component->gameObject();
  bool compoundMoved = false, anyMoved = false;
  auto follow = [&](ColliderRecord& c) {
    if (!c.component) return false;
    const GameObject& o = *c.component->gameObject();
    if (&o == bodyObject) return false;
    auto change = c.watch.check(o, bodyObject);
    if (change == TransformWatch::Change::None) return false;
    // The scale is built into the shape. Signs are ignored, so a change from (1,1,1) to (-1,1,1)
    // needs no new shape.
    if (change == TransformWatch::Change::Relinked || glm::abs(o.transform().lossyScale()) != c.builtScale) {
      markDirty(&c);
      return false;
    }
    BodyBuilder::placeInBody(c, b);
    anyMoved = true;
    return true;
  };
  auto* compound =
      b.body->getCollisionShape()->isCompound() ? static_cast<btCompoundShape*>(b.body->getCollisionShape()) : nullptr;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    if (!follow(*b.solids[i])) continue;
    if (!compound) {
      markDirty(&b);  // a lone shape moved off the body's origin: needs a compound now
      continue;
    }
    // The last argument puts off recomputing the bounds, which is done once below however many
    // children moved.
    compound->updateChildTransform(static_cast<int>(i), toBt(b.solids[i]->local.position, b.solids[i]->local.rotation),
                                   false);
    compoundMoved = true;
  }
  if (compoundMoved) {
    compound->recalculateLocalAabb();
    world_->updateSingleAabb(b.body.get());
  }
  // This only refreshes the offsets; placeTriggers() moves the trigger objects after the step.
  for (ColliderRecord* t : b.triggers) follow(*t);
  // A sleeping body whose parts moved is tested (and simulated) again: its
  // trigger pairs count as unchanged only while it sleeps untouched.
  if (anyMoved && !b.kinematic) {
    Waker::wakeTouching(*world_, *b.body);
    b.body->activate(true);
  }
}

void PhysicsWorld::pushColliders() {
  for (auto& c : colliders_) {
    // Colliders on a body are handled by pushAttached(), so only free-standing ones remain here.
    if (!c->component || c->body || !c->object) continue;
    const GameObject& o = *c->component->gameObject();
    auto change = c->watch.check(o, nullptr);
    if (change == TransformWatch::Change::None) continue;
    if (change == TransformWatch::Change::Relinked || glm::abs(o.transform().lossyScale()) != c->builtScale) {
      markDirty(c.get());
      continue;
    }
    Pose p = BodyBuilder::colliderPose(*c->component);
    bool solid = !c->trigger;
    // Woken before the move for what rested on the old place, and again after it for what the
    // collider now overlaps.
    if (solid) Waker::wakeTouching(*world_, *c->object);
    c->object->setWorldTransform(toBt(p.position, p.rotation));
    // Bullet does not refresh the bounds of sleeping objects in this world, so the move has to do
    // it.
    if (solid) world_->updateSingleAabb(c->object.get());
    else triggerPhase_->place(*c->object);
    if (solid) Waker::wakeOverlapping(*world_, *c->object);
    // Awake for this step, so its pairs are looked at again.
    c->object->forceActivationState(ACTIVE_TAG);
    movedStatics_.push_back(c.get());
  }
}

// Ends the waking done by pushColliders(). A collider that has since lost its object is skipped,
// and so is one now on a body, as triggers riding on bodies do not sleep.
void PhysicsWorld::settleMovedStatics() {
  for (ColliderRecord* c : movedStatics_)
    if (c->object && !c->body) c->object->forceActivationState(ISLAND_SLEEPING);
  movedStatics_.clear();
}

void PhysicsWorld::writeBack() {
  // Parents first: writing a parent moves its children's transforms.
  for (auto& b : bodies_) {
    if (!b->component || !b->inWorld) continue;
    // A carried load goes where its carrier took it; a sleeping body is
    // written too when a parent written before it carried it.
    if (b->carrier) CarriedLoads::follow(*b, *world_);
    else if (!b->kinematic && (b->body->isActive() ||
                               b->watch.check(*b->component->gameObject(), nullptr) != TransformWatch::Change::None))
      writePose(*b);
    // Runs for kinematic and sleeping bodies too, so their triggers end at the same pose as the
    // body.
    placeTriggers(*b);
  }
}

// Bullet's frame sits at the centre of mass, so the offset is taken off again. With an unrotated
// body at (0,5,0) and a centre of mass of (0,1,0), the object lands at (0,4,0).
void PhysicsWorld::writePose(BodyRecord& b) {
  GameObject& o = *b.component->gameObject();
  btTransform t = b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b.centerOfMass));
  o.transform().setPosition(toGlm(t.getOrigin()));
  o.transform().setRotation(toGlm(t.getRotation()));
  // Lets the watch take in our own write; otherwise the next sync would see it as a move made by
  // the game.
  b.watch.check(o, nullptr);
}

void PhysicsWorld::placeTriggers(BodyRecord& b) {
  for (ColliderRecord* t : b.triggers)
    if (t->object) {
      t->object->setWorldTransform(b.body->getWorldTransform() * toBt(t->local.position, t->local.rotation));
      triggerPhase_->place(*t->object);
    }
}

}  // namespace hs
