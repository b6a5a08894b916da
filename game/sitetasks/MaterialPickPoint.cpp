/*
 * Turns a touched load into a passenger of the bucket by parenting it, making its body kinematic
 * and removing its collider.
 */
#include "game/sitetasks/MaterialPickPoint.h"

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<MaterialPickPoint>("MaterialPickPoint").done();
}

void MaterialPickPoint::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "bucket")) return;
  gameObject()->setParent(site::objectOf(other), true);
  if (auto* body = gameObject()->getComponent<hs::Rigidbody>()) body->setKinematic(true);
  transform().localPosition = glm::vec3(0.0f);
  if (auto* col = gameObject()->getComponent<hs::Collider>()) {
    // Disabled as well as destroyed, so contacts end even if the removal takes effect later.
    col->setEnabled(false);
    hs::destroy(col);
  }
}
