/*
 * Finds what hides the world at a screen point. drawnOver() walks canvases and their objects from
 * the topmost down, takes the first that draws there inside its clip, and hands it up to its
 * control. Unlike hitTest() it goes by what is visible: a label counts, a fully transparent image
 * does not.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace hs::UiLayout {
namespace {

template <class T>
bool anyLive(const GameObject& o) {
  for (const T* c : o.getComponents<T>())
    if (c->enabled()) return true;
  return false;
}

// Alpha of 0.01 or less counts as invisible, as does text that is empty or only spaces. Sliders
// and wheels count whenever enabled, whatever images they have.
bool draws(const GameObject& o) {
  for (const Image* image : o.getComponents<Image>())
    if (image->enabled() && image->color.a > 0.01f) return true;
  for (const Text* text : o.getComponents<Text>())
    if (text->enabled() && text->color.a > 0.01f && text->text.find_first_not_of(' ') != std::string::npos) return true;
  return anyLive<Slider>(o) || anyLive<SteeringWheel>(o);
}

bool isControl(const GameObject& o) {
  return anyLive<Button>(o) || anyLive<HoldButton>(o) || anyLive<Slider>(o) || anyLive<SteeringWheel>(o);
}

// The climb stops short of the canvas's own object; with no control on the way, the drawn object
// itself is the answer.
GameObject* owningControl(GameObject& drawn, const GameObject& canvasObject) {
  for (GameObject* o = &drawn; o && o != &canvasObject; o = o->parent())
    if (isControl(*o)) return o;
  return &drawn;
}

}  // namespace

GameObject* drawnOver(glm::vec2 point, glm::vec2 screenSize) {
  std::vector<Canvas*> canvases = canvasesInDrawOrder();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<GameObject*> objects = drawOrder(**c);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
      GameObject& o = **it;
      const RectTransform* rt = o.getComponent<RectTransform>();
      if (!rt || !draws(o) || !screenRect(*rt, screenSize).contains(point)) continue;
      if (auto clip = clipRect(o, screenSize); clip && !clip->contains(point)) continue;
      return owningControl(o, *(*c)->gameObject());
    }
  }
  return nullptr;
}

}  // namespace hs::UiLayout
