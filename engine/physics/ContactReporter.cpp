/*
 * Turns the contacts of a physics step into enter, stay, exit and collision calls on components.
 * afterStep first retires the pairs of colliders that left, then gathers touching pairs, and diff
 * merges them with the sorted pairs of the step before to queue reports. Delivery waits until both
 * pair lists are final, because every report but an exit holds an index into one of them. A
 * collider that leaves during delivery is only noted by colliderGone, so those indices hold.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPhase.h"

namespace hs {
namespace {

bool alive(const Ref<Collider>& c) { return c && !c->isDestroyed() && !c->gameObject()->isDestroyed(); }

bool bothListening(const Ref<Collider>& a, const Ref<Collider>& b) {
  return alive(a) && alive(b) && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

// Whether the object kept its place in this step: bodies asleep all through
// it, the triggers riding on them and static objects nobody moved. Whatever a
// transform moves is woken (or, if static, active for the step) by the sync.
bool still(const btCollisionObject* o) {
  auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
  // Both tests are needed: a body active in the step may have fallen asleep by its end.
  if (info && info->body) return !info->body->activeInStep && !info->body->body->isActive();
  return !o->isActive();
}

glm::vec3 velocityOf(const btCollisionObject* o) {
  auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
  // The speed from before the step, as the solver has already changed the current one; anything
  // that is not a body counts as at rest.
  return info && info->kind == ProxyInfo::Kind::Body ? info->body->velocityBeforeStep : glm::vec3(0.0f);
}

}  // namespace

void ContactReporter::addFound(std::vector<Found>& out, Collider* a, Collider* b, Contact contact) {
  if (!a || !b || a == b) return;
  // Serial order gives two colliders the same key whichever way Bullet lists them. Serials 7 and 3
  // become key (3, 7), and the normal and velocity change sign so that they still read from b
  // toward a and as a minus b.
  if (a->serial() > b->serial()) {
    std::swap(a, b);
    contact.normal = -contact.normal;
    contact.velocity = -contact.velocity;
  }
  out.push_back({{a->serial(), b->serial()}, a, b, contact});
}

void ContactReporter::findTriggers(PhysicsWorld& world, std::vector<Found>& out) {
  btDiscreteDynamicsWorld& w = world.dynamics();
  // The step left the broadphase at the poses of its last substep.
  w.updateAabbs();
  TriggerPhase& phase = world.triggerPhase();
  phase.findPairs(w);
  auto* dispatcher = static_cast<btCollisionDispatcher*>(w.getDispatcher());
  btBroadphasePairArray& pairs = phase.pairs();
  btManifoldArray manifolds;
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObjectWrapper wa(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    // The pair keeps its algorithm (and its manifolds) from step to step;
    // when neither side moved, last step's contacts still hold.
    bool fresh = !pair.m_algorithm;
    if (fresh) pair.m_algorithm = dispatcher->findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) continue;
    if (fresh || !still(a) || !still(b)) {
      btManifoldResult result(&wa, &wb);
      pair.m_algorithm->processCollision(&wa, &wb, w.getDispatchInfo(), &result);
    }
    // getAllContactManifolds appends, so the previous pair's manifolds must go first.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold& manifold = *manifolds[m];
      for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& pt = manifold.getContactPoint(p);
        if (pt.getDistance() > kTouchDistance) continue;
        // One touching point is enough for a trigger pair. The bodies come from the manifold, not
        // from a and b, because the algorithm may hold the two the other way round and m_index0
        // belongs to the manifold's first body.
        addFound(out, world.colliderAt(manifold.getBody0(), pt.m_index0),
                 world.colliderAt(manifold.getBody1(), pt.m_index1), {});
        break;
      }
    }
  }
}

void ContactReporter::findCollisions(PhysicsWorld& world, std::vector<Found>& out) {
  btDispatcher& dispatcher = *world.dynamics().getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m.getBody0();
    const btCollisionObject* b = m.getBody1();
    // Manifolds of trigger pairs come from the same dispatcher; findTriggers has dealt with them.
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
    const btManifoldPoint* deepest = nullptr;
    for (int p = 0; p < m.getNumContacts(); ++p) {
      const btManifoldPoint& pt = m.getContactPoint(p);
      // Distance is negative in overlap, so the smallest is the deepest: of 0.0005, -0.01 and
      // -0.002 it is -0.01. A manifold with no point within kTouchDistance is no collision.
      if (pt.getDistance() <= kTouchDistance && (!deepest || pt.getDistance() < deepest->getDistance())) deepest = &pt;
    }
    if (!deepest) continue;
    // Bullet's normal on B points toward A, which is the direction Contact::normal asks for.
    Contact c{toGlm(deepest->getPositionWorldOnB()), toGlm(deepest->m_normalWorldOnB), velocityOf(a) - velocityOf(b)};
    addFound(out, world.colliderAt(a, deepest->m_index0), world.colliderAt(b, deepest->m_index1), c);
  }
}

// Walks two lists sorted by key side by side, as in a merge. For triggers, state (1,2), (3,4) and
// found (1,2), (2,5) give a Stay for (1,2), an Enter for (2,5) and, if it had been entered, an
// Exit for (3,4); the new state is (1,2), (2,5). Collisions that last or end produce no report.
void ContactReporter::diff(std::vector<Pair>& state, std::vector<Found>& found, bool triggers,
                           std::vector<Report>& out) {
  auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
  if (!std::is_sorted(found.begin(), found.end(), byKey)) std::sort(found.begin(), found.end(), byKey);
  // Two colliders can be found through several manifolds. Each key must be left once, or the merge
  // would take the second copy for a new pair.
  found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
              found.end());
  next_.clear();
  next_.reserve(found.size());
  size_t s = 0, f = 0;
  while (s < state.size() || f < found.size()) {
    bool isNew = f < found.size() && (s == state.size() || found[f].key < state[s].key);
    bool isGone = !isNew && (f == found.size() || state[s].key < found[f].key);
    if (isNew) {
      const Found& n = found[f++];
      // next_.size() is the index the pair gets on the next line; it still holds once next_ is
      // swapped into state.
      out.push_back({triggers ? Kind::Enter : Kind::CollisionEnter, n.key, next_.size(), {}, {}, n.contact});
      next_.push_back({n.key, n.a, n.b, false});
    } else if (isGone) {
      Pair& g = state[s++];
      if (triggers && g.entered) out.push_back({Kind::Exit, g.key, 0, std::move(g.a), std::move(g.b), {}});
    } else {
      if (triggers) out.push_back({Kind::Stay, state[s].key, next_.size(), {}, {}, {}});
      next_.push_back(std::move(state[s++]));
      ++f;
    }
  }
  state.swap(next_);
}

void ContactReporter::afterStep(PhysicsWorld& world) {
  world_ = &world;
  // Noted before any listener runs, so that attachedBody can tell whether objects were re-parented
  // since.
  relinksAtStep_ = GameObject::relinks();
  // Must precede diff: a collider that left and came back keeps its serial, and its old trigger
  // pair would be matched and get a Stay instead of an Exit and a new Enter.
  dropGone();
  reports_.clear();
  // Puts the owed exits at the head of the reports and leaves pendingExits_ empty for the next
  // step.
  reports_.swap(pendingExits_);
  found_.clear();
  findTriggers(world, found_);
  diff(triggers_, found_, true, reports_);
  found_.clear();
  findCollisions(world, found_);
  diff(collisions_, found_, false, reports_);
  // Reports go out after the bookkeeping: listeners may change the world.
  std::vector<Report> batch;
  batch.swap(reports_);
  for (const Report& r : batch) deliver(r);
  batch.clear();
  if (reports_.empty()) reports_.swap(batch);  // keep the capacity
}

void ContactReporter::colliderGone(uint64_t serial) { gone_.push_back(serial); }

// One pass over the pairs for every collider that left since the last step
// (a scene unload takes thousands at once). Exits owed go out grouped by the
// order the colliders left, each group in pair order.
void ContactReporter::dropGone() {
  if (gone_.empty()) return;
  std::vector<std::pair<uint64_t, size_t>> order;  // serial, when it left
  order.reserve(gone_.size());
  for (size_t i = 0; i < gone_.size(); ++i) order.push_back({gone_[i], i});
  std::sort(order.begin(), order.end());
  // Gives the place at which a serial first left, or gone_.size() if it did not. With gone_ = {9,
  // 4, 9}, order is (4,1), (9,0), (9,2), so leftAt(9) is 0, leftAt(4) is 1 and leftAt(5) is 3. The
  // min over a pair's two serials is then its earlier departure.
  auto leftAt = [&](uint64_t serial) {
    auto it = std::lower_bound(order.begin(), order.end(), std::pair<uint64_t, size_t>{serial, 0});
    return it != order.end() && it->first == serial ? it->second : gone_.size();
  };
  std::vector<std::pair<size_t, Report>> exits;
  std::erase_if(triggers_, [&](const Pair& p) {
    size_t when = std::min(leftAt(p.key.a), leftAt(p.key.b));
    if (when == gone_.size()) return false;
    if (p.entered) exits.push_back({when, {Kind::Exit, p.key, 0, p.a, p.b, {}}});
    return true;
  });
  std::erase_if(collisions_, [&](const Pair& p) { return std::min(leftAt(p.key.a), leftAt(p.key.b)) < gone_.size(); });
  // The exits were gathered in key order; a stable sort keeps that order among those with the same
  // departure.
  std::stable_sort(exits.begin(), exits.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& e : exits) pendingExits_.push_back(std::move(e.second));
  gone_.clear();
}

void ContactReporter::deliver(const Report& r) {
  const Ref<Collider>* a = &r.a;
  const Ref<Collider>* b = &r.b;
  Pair* pair = nullptr;
  if (r.kind != Kind::Exit) {
    pair = &(r.kind == Kind::CollisionEnter ? collisions_ : triggers_)[r.pair];
    a = &pair->a;
    b = &pair->b;
  }
  // An exit needs both colliders to exist, even if disabled. The other kinds need both enabled at
  // this moment, as a listener earlier in the batch may have switched one off.
  if (r.kind == Kind::Exit ? !(alive(*a) && alive(*b)) : !bothListening(*a, *b)) return;
  // Set only past the check above: a pair whose Enter was dropped owes no Exit.
  if (r.kind == Kind::Enter) pair->entered = true;
  Collider& ca = *a->get();
  Collider& cb = *b->get();
  // The trigger's side hears it first.
  bool triggerFirst = !ca.isTrigger() && cb.isTrigger();
  // The contact is written from a's view, so flip goes with b's side whichever hears first.
  // Listeners on the first side may destroy either collider, hence the second alive check.
  if (triggerFirst) {
    deliverSide(cb, ca, r.kind, r.contact, true);
    if (alive(*a) && alive(*b)) deliverSide(ca, cb, r.kind, r.contact, false);
  } else {
    deliverSide(ca, cb, r.kind, r.contact, false);
    if (alive(*a) && alive(*b)) deliverSide(cb, ca, r.kind, r.contact, true);
  }
}

// The records know each collider's body as of this step's sync; they hold
// until a listener adds, removes or re-parents something.
Rigidbody* ContactReporter::attachedBody(const Collider& c) const {
  const ColliderRecord* record = c.record();
  // Without a usable record, the parents are walked instead.
  if (!record || world_->structureDirty() || GameObject::relinks() != relinksAtStep_) return c.attachedRigidbody();
  return record->body ? record->body->component : nullptr;
}

void ContactReporter::deliverSide(Collider& self, Collider& other, Kind kind, const Contact& contact, bool flip) {
  Rigidbody* body = attachedBody(self);
  GameObject* objects[2] = {self.gameObject(), body ? body->gameObject() : nullptr};
  // With the body on the collider's own object, its components would otherwise be called twice.
  if (objects[1] == objects[0]) objects[1] = nullptr;
  Ref<Collider> otherRef(&other);
  Collision collision;
  if (kind == Kind::CollisionEnter) {
    Rigidbody* otherBody = attachedBody(other);
    collision = {&other,
                 otherBody ? otherBody->gameObject() : other.gameObject(),
                 otherBody,
                 contact.point,
                 flip ? -contact.normal : contact.normal,
                 flip ? -contact.velocity : contact.velocity};
  }
  // listeners_ serves as a stack: a nested delivery appends above base and cuts back to its own
  // base, leaving the outer entries alone. The components are collected before the first call
  // because a listener may add or remove some while the loop runs.
  size_t base = listeners_.size();
  for (GameObject* o : objects)
    if (o)
      for (const auto& c : o->components()) listeners_.push_back(c.get());
  for (size_t i = base; i < listeners_.size(); ++i) {
    Component* c = listeners_[i].get();
    // Checked before each call, since the one before may have disabled or destroyed this component
    // or destroyed the other collider.
    if (!c || !c->wantsCalls() || !otherRef) continue;
    switch (kind) {
      case Kind::Enter:
        c->onTriggerEnter(other);
        break;
      case Kind::Stay:
        c->onTriggerStay(other);
        break;
      case Kind::Exit:
        c->onTriggerExit(other);
        break;
      case Kind::CollisionEnter:
        c->onCollisionEnter(collision);
        break;
    }
  }
  listeners_.resize(base);
}

}  // namespace hs
