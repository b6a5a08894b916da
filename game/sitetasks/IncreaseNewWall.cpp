#include "game/sitetasks/IncreaseNewWall.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"
#include "game/sitetasks/MaterialPickPoint.h"

namespace {
using W = IncreaseNewWall;
const bool registered = hs::describe<W>("IncreaseNewWall")
                            .field("child", &W::child)
                            .field("filler", &W::filler)
                            .field("ConcreteParticles", &W::ConcreteParticles)
                            .done();
}  // namespace

void IncreaseNewWall::awake() {
  if (GamePlayScript* gp = site::mission(*this)) filler = gp->Stonefiller;
}

// Written when the segment starts, after the level's counter has set the total.
void IncreaseNewWall::start() {
  GamePlayScript* gp = GamePlayScript::instance;
  if (!gp) return;
  gp->showCounter(" / " + std::to_string(gp->TotalCount));
}

void IncreaseNewWall::onTriggerStay(hs::Collider& other) {
  if (!site::tagged(other, "bucket") || finished_) return;
  if (!child) {
    site::levelDefect(*this, "no wall to raise");
    return;
  }
  glm::vec3& p = child->transform().localPosition;
  if (p.y <= 0.8f) p.y += 0.7f * hs::Time::deltaTime();
  if (p.y >= 0.8f) finish(*site::objectOf(other));
}

void IncreaseNewWall::finish(hs::GameObject& bucket) {
  // Two bucket colliders staying in the same step must not count it twice.
  finished_ = true;
  if (auto* box = gameObject()->getComponent<hs::BoxCollider>()) box->setEnabled(false);
  if (GamePlayScript* gp = site::mission(*this)) gp->CheckCount();
  const auto& children = gameObject()->children();
  if (!children.empty() && children.front().get() != child.get()) hs::destroy(children.front().get());
  child->setParent(nullptr, true);
  // The load the bucket carries goes; the bucket's own parts stay.
  for (const auto& part : bucket.children())
    if (part->getComponent<MaterialPickPoint>()) part->setActive(false);
  gameObject()->setActive(false);
}
