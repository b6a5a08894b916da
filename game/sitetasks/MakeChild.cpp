/*
 * Parents tagged loads on entry and frees them on exit, keeping their world pose at both changes
 * unless isSetPosition snaps them.
 */
#include "game/sitetasks/MakeChild.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "game/mission/SiteRules.h"

namespace {
const bool registered = hs::describe<MakeChild>("MakeChild").field("isSetPosition", &MakeChild::isSetPosition).done();
}

void MakeChild::onTriggerEnter(hs::Collider& other) {
  if (!site::tagged(other, "Object")) return;
  hs::GameObject* load = site::objectOf(other);
  // A carrier can never carry itself or what carries it.
  if (load == gameObject() || gameObject()->isChildOf(load)) return;
  load->setParent(gameObject(), true);
  if (isSetPosition) {
    load->transform().localPosition = glm::vec3(0.0f);
    load->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
}

void MakeChild::onTriggerExit(hs::Collider& other) {
  if (!site::tagged(other, "Object")) return;
  hs::GameObject* load = site::objectOf(other);
  // Only a load still parented here is freed; one that another carrier has taken since keeps its
  // new parent.
  if (load->parent() == gameObject()) load->setParent(nullptr, true);
}
