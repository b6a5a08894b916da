#include "app/FocusPause.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace hs {
namespace {

const char* const kController = "GamePlayScript";

Component* activeComponentOf(const TypeInfo& type) {
  Component* found = nullptr;
  SceneManager::forEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->type() && c->type()->isA(type) && c->isActiveAndEnabled()) {
        found = c.get();
        return;
      }
  });
  return found;
}

bool flag(const TypeInfo& type, const char* name) {
  const StaticInfo* s = type.staticValue(name);
  if (!s) return false;
  Json v = s->get();
  return v.is_boolean() && v.get<bool>();
}

// Found by name in the type registry, as a button binding would be.
void pauseRunningMission() {
  const TypeInfo* type = TypeRegistry::find(kController);
  Component* controller = type ? activeComponentOf(*type) : nullptr;
  if (!controller) return;
  if (!flag(*type, "GameStart") || flag(*type, "GameComplete") || Time::timeScale() == 0.0f) return;
  TypeRegistry::call(*controller, "pausebuttonclicked", nullptr);
}

}  // namespace

void focusChanged(bool gained) {
  if (!gained) pauseRunningMission();
}

}  // namespace hs
