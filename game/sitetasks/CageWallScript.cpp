/*
 * Hands out a cage's bars one by one to the markers the cage touches. barcount is both the number
 * of bars placed and the index of the next one, and each placed bar is also counted on the
 * mission. What follows depends on whether bars remain.
 */
#include "game/sitetasks/CageWallScript.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/machines/MoveToPoint.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/SiteRules.h"

namespace {
using C = CageWallScript;
const bool registered =
    hs::describe<C>("CageWallScript").field("barcount", &C::barcount).field("bars", &C::bars).done();
}  // namespace

void CageWallScript::awake() { barcount = 0; }

void CageWallScript::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "barPos") || barcount >= static_cast<int>(bars.size())) return;
  hs::GameObject* marker = site::objectOf(other);
  // Compares objects, not colliders, so repeated contacts with one marker end here.
  for (const auto& used : usedMarkers_)
    if (used.get() == marker) return;
  usedMarkers_.push_back(marker);
  hs::GameObject* bar = bars[barcount].get();
  if (!bar) {
    site::levelDefect(*this, "bar " + std::to_string(barcount) + " is missing");
    return;
  }
  if (auto* move = bar->getComponent<MoveToPoint>()) {
    // A marker without a parent is itself the target, which is why only its renderer and box are
    // removed below and not the object.
    move->target = marker->parent() ? marker->parent() : marker;
    move->setEnabled(true);
  } else {
    site::levelDefect(*this, "bar " + std::to_string(barcount) + " has no MoveToPoint");
  }
  site::checkCount(*this);
  if (auto* mesh = marker->getComponent<hs::MeshRenderer>()) hs::destroy(mesh);
  if (auto* box = marker->getComponent<hs::BoxCollider>()) hs::destroy(box);
  // Detached so that the cage's further movement does not carry the bar along.
  bar->setParent(nullptr, true);
  barcount += 1;
  // With three bars, the first two make barcount 1 and 2 and call ShowText; the third makes it 3
  // and shows NextObj instead.
  if (barcount < static_cast<int>(bars.size())) {
    if (ObjectsManager::instance) ObjectsManager::instance->ShowText();
    else site::levelDefect(*this, "no ObjectsManager to count the bar");
  } else if (ObjectsManager::instance && ObjectsManager::instance->NextObj) {
    ObjectsManager::instance->NextObj->setActive(true);
  }
}
