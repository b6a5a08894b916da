#include "app/FocusPause.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

// The mission's pause button carries this component (found by name in the
// type registry, as a binding would be); it keeps the button's key to a
// mission in play.
const char* const kPauseButtonMark = "MissionPauseKey";

Button* pauseButton() {
  const TypeInfo* mark = TypeRegistry::find(kPauseButtonMark);
  Button* found = nullptr;
  if (!mark) return nullptr;
  SceneManager::forEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->type() && c->type()->isA(*mark) && c->isActiveAndEnabled()) found = o.getComponent<Button>();
  });
  return found;
}

}  // namespace

// Pressed as a player would: only while its key may act and nothing covers it
// (a briefing, a time-up or result dialog, the pause dialog itself, an ad, the
// loading screen of a scene change).
void focusChanged(bool gained) {
  if (gained) return;
  Button* pause = pauseButton();
  if (pause && pause->keyEnabled && UiLayout::reachableByTap(*pause, Application::screenSize())) pause->click();
}

}  // namespace hs
