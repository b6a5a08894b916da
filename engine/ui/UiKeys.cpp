/*
 * Turns keys that went down this frame into button clicks. routeKeys() walks the widgets from the
 * topmost down and picks one button for each key, then clicks the picked ones.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace hs::UiLayout {
namespace {

bool takesKeyNow(const Button& b) {
  return !b.key.empty() && b.keyEnabled && b.interactable && b.isActiveAndEnabled() && Input::getKeyDown(b.key);
}

}  // namespace

bool reachableByTap(Button& b, glm::vec2 screenSize) {
  const RectTransform* rt = b.gameObject()->getComponent<RectTransform>();
  // The hit must be this very component, so another control found first on the same object also
  // makes the button unreachable.
  return !rt || hitTest(screenRect(*rt, screenSize).center(), screenSize) == &b;
}

void routeKeys(glm::vec2 screenSize) {
  if (!Input::anyKeyDown()) return;
  std::vector<std::string> given;
  // Held as Ref so that a button destroyed by an earlier click reads as null.
  std::vector<Ref<Button>> clicks;
  std::vector<Canvas*> canvases = canvasesInDrawOrder();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    std::vector<GameObject*> objects = drawOrder(**canvas);
    for (auto o = objects.rbegin(); o != objects.rend(); ++o)
      for (Button* b : (*o)->getComponents<Button>()) {
        // The hit test is the costliest check and comes last. A covered button does not use up its
        // key, so one further down may still take it.
        if (!takesKeyNow(*b) || std::ranges::find(given, b->key) != given.end() || !reachableByTap(*b, screenSize))
          continue;
        given.push_back(b->key);
        clicks.emplace_back(b);
      }
  }
  // Clicked after the walk: a click may open, close or destroy widgets.
  for (const Ref<Button>& b : clicks)
    if (Button* button = b.get()) button->click();
}

}  // namespace hs::UiLayout
