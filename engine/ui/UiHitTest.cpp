/*
 * Decides which component gets the pointer at a screen point. hitTest() asks the canvases from the
 * top down; in each, hitInCanvas() finds the last drawn object that catches the point, and
 * controlAbove() passes the hit to the nearest live control on it or its parents.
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
#include "engine/ui/UiLayout.h"

namespace hs::UiLayout {
namespace {

bool live(const Component& c) { return c.enabled() && !c.isDestroyed(); }

// The interactable flag plays no part here, so a control that refuses input still catches the
// pointer and shields what lies beneath.
bool isControl(const Component& c) {
  return dynamic_cast<const Button*>(&c) || dynamic_cast<const HoldButton*>(&c) || dynamic_cast<const Slider*>(&c) ||
         dynamic_cast<const SteeringWheel*>(&c) || dynamic_cast<const ScrollRect*>(&c);
}

const Image* blockingImage(const GameObject& o) {
  for (const Image* image : o.getComponents<Image>())
    if (live(*image) && image->raycastTarget) return image;
  return nullptr;
}

bool catchesPointer(const GameObject& o) {
  if (blockingImage(o)) return true;
  for (const auto& c : o.components())
    if (live(*c) && isControl(*c)) return true;
  return false;
}

// Like an event bubbling up: a button's icon or label hands the click to the button.
Component* controlAbove(GameObject& hit, const GameObject& canvasObject) {
  for (GameObject* o = &hit; o; o = o->parent()) {
    for (const auto& c : o->components())
      if (live(*c) && isControl(*c)) return c.get();
    // Checked after the components, so a control on the canvas object itself still counts, but
    // nothing above it does.
    if (o == &canvasObject) break;
  }
  return nullptr;
}

Component* hitInCanvas(const Canvas& canvas, glm::vec2 point, glm::vec2 screen) {
  std::vector<GameObject*> objects = drawOrder(canvas);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    GameObject& o = **it;
    const RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt || !catchesPointer(o) || !screenRect(*rt, screen).contains(point)) continue;
    // An item scrolled out of view keeps its rectangle; the clip stops it from catching the
    // pointer outside the view.
    if (auto clip = clipRect(o, screen); clip && !clip->contains(point)) continue;
    if (Component* control = controlAbove(o, *canvas.gameObject())) return control;
    // Not null here: a live control on the object would have been found above, so it was an Image
    // that caught the point.
    return const_cast<Image*>(blockingImage(o));
  }
  return nullptr;
}

}  // namespace

Component* hitTest(glm::vec2 point, glm::vec2 screenSize) {
  std::vector<Canvas*> canvases = canvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Component* hit = hitInCanvas(**it, point, screenSize)) return hit;
  return nullptr;
}

bool pointerOverUi(glm::vec2 point, glm::vec2 screenSize) { return hitTest(point, screenSize) != nullptr; }

}  // namespace hs::UiLayout
