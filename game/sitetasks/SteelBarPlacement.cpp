/*
 * Turns a hanging bar into a fixed part of its marker and clears up after the lift. The bar tasks
 * call placeBar from their trigger handlers and then placedOnce, which retires the calling
 * component.
 */
#include "game/sitetasks/SteelBarPlacement.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/SiteRules.h"

namespace site {
namespace {

// Gravity goes off first so that the bar does not start to fall while its hinge and body are being
// removed.
void fixInPlace(hs::GameObject& bar) {
  if (auto* body = bar.getComponent<hs::Rigidbody>()) {
    body->setUseGravity(false);
    body->setKinematic(false);
  }
  if (auto* hinge = bar.getComponent<hs::HingeJoint>()) hs::destroy(hinge);
  if (auto* body = bar.getComponent<hs::Rigidbody>()) hs::destroy(body);
}

// A marker without children is left as it is. Otherwise the first child goes whole, or loses just
// its mesh while the object itself stays.
void removeGhost(hs::GameObject& marker, bool whole) {
  const auto& children = marker.children();
  if (children.empty()) return;
  hs::GameObject* ghost = children.front().get();
  if (whole) hs::destroy(ghost);
  else if (auto* mesh = ghost->getComponent<hs::MeshRenderer>()) hs::destroy(mesh);
}

}  // namespace

void placeBar(hs::Component& bar, hs::GameObject& marker, const hs::Ref<hs::Image>& filler, bool& ispark,
              const hs::Ref<hs::GameObject>& pickpoint, const BarPlacement& how) {
  hs::GameObject& object = *bar.gameObject();
  // The ghost is looked up before the bar joins the marker's children.
  removeGhost(marker, how.removeWholeGhost);
  object.setParent(&marker, true);
  object.transform().localPosition = how.localPosition;
  object.transform().setLocalEulerAngles(how.localEuler);
  fixInPlace(object);
  setFill(filler, 0.0f);
  // `ispark` is a reference to the task's own field, so this resets the caller's state.
  ispark = false;
  if (pickpoint) hs::destroy(pickpoint.get());
  if (auto* box = marker.getComponent<hs::BoxCollider>()) hs::destroy(box);
  // SteelBarPickPoint refuses a new bar while this flag is up, so lowering it lets the hook pick
  // again.
  if (GamePlayScript::instance) GamePlayScript::instance->SteelBarConnect = false;
}

}  // namespace site

namespace site {
void placedOnce(hs::Component& placement) {
  placement.setEnabled(false);
  hs::destroy(&placement);
}
}  // namespace site
