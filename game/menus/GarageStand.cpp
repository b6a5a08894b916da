#include "game/menus/GarageStand.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/data/PrefabRef.h"
#include "engine/platform/Assets.h"
#include "game/menus/GaragePlaceholder.h"
#include "game/menus/ProController.h"

namespace {

constexpr float kPlinthHeight = 0.2f;

bool kept(const std::string& type) { return type == "MeshRenderer" || type == "HydraulicRam" || type == "Spinner"; }

// Removes everything but meshes and what moves them for show (rams between
// their joints, turning drums). Only safe before the copy is first activated: components that
// never woke are not known to the engine yet.
void keepOnlyMeshes(hs::GameObject& o) {
  std::vector<hs::Component*> drop;
  for (const auto& c : o.components())
    if (!kept(c->typeName())) drop.push_back(c.get());
  for (hs::Component* c : drop) o.removeComponent(c);
  for (const auto& child : o.children()) keepOnlyMeshes(*child);
}

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
};

bool runningGear(const hs::MeshRenderer& m) {
  return m.shape == "tyre" || m.shape == "track" || m.shape == "rollerDrum";
}

// The box around every mesh of `o` (or only its running gear), in the coordinates of `frame`.
void collect(const hs::GameObject& o, const glm::mat4& toFrame, Bounds& b, bool gearOnly = false) {
  if (!o.activeSelf()) return;
  if (const auto* mesh = o.getComponent<hs::MeshRenderer>(); mesh && (!gearOnly || runningGear(*mesh))) {
    glm::mat4 m = toFrame * o.transform().worldMatrix();
    glm::vec3 h = mesh->size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
      glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  }
  for (const auto& child : o.children()) collect(*child, toFrame, b, gearOnly);
}

// Scales the model so its longest side is `fitSize`, centres it on the
// turntable and stands it on the plinth on its wheels, tracks or drums (a
// crane's hook may hang lower than they reach).
void fitOnStand(hs::GameObject& model, hs::GameObject& turntable, float fitSize, float fitHeight) {
  Bounds b, gear;
  glm::mat4 toTurntable = glm::inverse(turntable.transform().worldMatrix());
  collect(model, toTurntable, b);
  collect(model, toTurntable, gear, true);
  if (b.empty()) return;
  if (!gear.empty()) b.min.y = gear.min.y;
  glm::vec3 extent = b.max - b.min;
  float longest = std::max({extent.x, extent.y, extent.z});
  float s = longest > 0.0f ? fitSize / longest : 1.0f;
  // A tall machine is kept under the screen's title and banner.
  if (extent.y * s > fitHeight) s = fitHeight / extent.y;
  glm::vec3 centre = (b.min + b.max) * 0.5f;
  model.transform().localScale *= s;
  model.transform().localPosition = (model.transform().localPosition - glm::vec3(centre.x, b.min.y, centre.z)) * s +
                                    glm::vec3(0.0f, kPlinthHeight, 0.0f);
}

hs::GameObject* fromPrefab(hs::GameObject& turntable, const std::string& kindName, bool pro) {
  std::string asset = "prefabs/vehicles/" + kindName;
  if (!hs::Assets::exists(asset)) return nullptr;
  hs::GameObject* root = hs::PrefabRef{asset}.instantiate(&turntable);
  if (!root) return nullptr;
  keepOnlyMeshes(*root);
  const auto& versions = root->children();
  if (versions.size() >= 2) {
    versions[0]->setActive(!pro);
    versions[1]->setActive(pro);
  }
  root->transform().localPosition = glm::vec3(0.0f);
  return root;
}

}  // namespace

void GarageStand::awake() {
  for (auto& h : holders)
    if (h) build(*h);
}

void GarageStand::build(hs::GameObject& holder) {
  int kind = ProController::vehicleTypeNumber(holder.name);
  if (kind < 0) return;
  if (showPro) {
    buildVersion(holder, kind, false, -spacing * 0.5f);
    buildVersion(holder, kind, true, spacing * 0.5f);
  } else {
    buildVersion(holder, kind, false, 0.0f);
  }
}

hs::GameObject* GarageStand::buildVersion(hs::GameObject& holder, int kind, bool pro, float x) {
  // Built switched off, so that nothing in the copy wakes before it is stripped.
  auto owned = std::make_unique<hs::GameObject>(pro ? "ProTurntable" : "StandardTurntable");
  hs::GameObject* turntable = owned.get();
  turntable->setActiveSilently(false);
  turntable->transform().localPosition = {x, 0.0f, 0.0f};
  holder.takeChild(std::move(owned));

  auto plinth = std::make_unique<hs::GameObject>("Plinth");
  plinth->transform().localPosition = {0.0f, kPlinthHeight * 0.5f, 0.0f};
  auto* disc = static_cast<hs::MeshRenderer*>(plinth->addComponent("MeshRenderer"));
  disc->shape = "cylinder";
  disc->size = {fitSize * 1.05f, kPlinthHeight, fitSize * 1.05f};
  disc->material.color = pro ? glm::vec4(0.84f, 0.24f, 0.2f, 1) : glm::vec4(0.22f, 0.24f, 0.28f, 1);
  turntable->takeChild(std::move(plinth));

  std::string name(ProController::vehicleTypeName(kind));
  hs::GameObject* model = fromPrefab(*turntable, name, pro);
  if (!model) model = buildPlaceholderVehicle(*turntable, kind, pro);
  fitOnStand(*model, *turntable, fitSize, fitHeight);
  turntable->setActive(true);
  return turntable;
}

void GarageStand::update() {
  glm::quat turn = glm::angleAxis(glm::radians(degreesPerSecond * hs::Time::deltaTime()), glm::vec3(0, 1, 0));
  for (auto& h : holders) {
    if (!h || !h->activeInHierarchy()) continue;
    for (const auto& t : h->children()) t->transform().localRotation = turn * t->transform().localRotation;
  }
}

namespace {
const bool registered = hs::describe<GarageStand>("GarageStand")
                            .field("holders", &GarageStand::holders)
                            .field("showPro", &GarageStand::showPro)
                            .field("spacing", &GarageStand::spacing)
                            .field("fitHeight", &GarageStand::fitHeight)
                            .field("fitSize", &GarageStand::fitSize)
                            .field("degreesPerSecond", &GarageStand::degreesPerSecond)
                            .done();
}
