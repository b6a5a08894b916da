/*
 * Works out where widgets lie, in what order they draw and what clips them, from the live objects
 * with nothing cached. place() climbs to the canvas or the bare screen, then builds each
 * RectTransform on its parent's Placement on the way back, adding scroll. screenRect() and
 * clipRect() turn the result into pixels. The two ordering functions run bottom-up, so hit testing
 * walks them backwards.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hs::UiLayout {
namespace {

// An object's rectangle in its own layout space and the map from that space
// to screen pixels (pixel = origin + scale * p): scaling an object scales its
// whole subtree about its pivot.
struct Placement {
  Rect local;
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
};

Rect toScreen(const Placement& p) {
  glm::vec2 a = p.origin + p.scale * p.local.min();
  glm::vec2 b = p.origin + p.scale * p.local.max();
  // A negative scale swaps the corners; sorting them keeps width and height from going negative.
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool enabledCanvas(const GameObject& o) {
  const Canvas* c = o.getComponent<Canvas>();
  return c && c->enabled();
}

Placement rootPlacement(const Canvas* canvas, glm::vec2 screen) {
  float s = canvas ? canvas->scaleFactor(screen) : 1.0f;
  // Written as a negation so that NaN also falls back to 1, since the screen is divided by s. At
  // scale 1.5 a screen 1920 pixels wide is laid out 1280 units wide.
  if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
  return {Rect{0.0f, 0.0f, screen.x / s, screen.y / s}, glm::vec2(0.0f), glm::vec2(s)};
}

// The nearest ancestor that lays this object out: a canvas or a RectTransform.
const GameObject* layoutParent(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>() || p->getComponent<RectTransform>()) return p;
  return nullptr;
}

Placement placeIn(const RectTransform& rt, const Placement& parent) {
  const Rect& pr = parent.local;
  glm::vec2 aMin = pr.min() + rt.anchorMin * pr.size();
  glm::vec2 aMax = pr.min() + rt.anchorMax * pr.size();
  // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give size 180, the
  // pivot at 100 and the left edge at 10.
  glm::vec2 size = (aMax - aMin) + rt.sizeDelta;
  glm::vec2 pivotAt = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
  glm::vec2 topLeft = pivotAt - size * rt.pivot;
  glm::vec2 s(rt.gameObject()->transform().localScale);
  // The origin keeps the pivot in place: for a pivot at 100, scale 0.5 and an unscaled parent at
  // 0, it becomes 50, and 50 + 0.5 * 100 is 100 again.
  return {Rect{topLeft.x, topLeft.y, size.x, size.y}, parent.origin + parent.scale * pivotAt * (1.0f - s),
          parent.scale * s};
}

// Matches the content object alone; what lies inside it inherits the shift through its parent's
// origin.
const ScrollRect* scrollDriving(const RectTransform& rt) {
  for (const GameObject* a = rt.gameObject()->parent(); a; a = a->parent()) {
    for (const ScrollRect* sr : a->getComponents<ScrollRect>())
      if (sr->content.get() == &rt) return sr;
    if (a->getComponent<Canvas>()) break;
  }
  return nullptr;
}

// How far the content moves so that `t` of its overhang lies left of (above) the view.
float scrollShift(float viewMin, float viewSize, float contentMin, float contentSize, float t) {
  // Content 300 long in a view of 100, both starting at 0, overhangs by 200, so t = 0.5 shifts it
  // by -100. Content that fits stays where its layout put it.
  float overhang = contentSize - viewSize;
  if (!(overhang > 0.0f)) return 0.0f;
  return viewMin - std::clamp(t, 0.0f, 1.0f) * overhang - contentMin;
}

Placement place(const GameObject& o, glm::vec2 screen);

void applyScroll(const ScrollRect& sr, Placement& p, glm::vec2 screen) {
  // The ScrollRect sits above its content, so this call only climbs and cannot come back to the
  // content.
  Rect view = toScreen(place(*sr.gameObject(), screen));
  Rect content = toScreen(p);
  if (sr.horizontal)
    p.origin.x += scrollShift(view.x, view.width, content.x, content.width, sr.horizontalNormalizedPosition);
  if (sr.vertical)
    p.origin.y += scrollShift(view.y, view.height, content.y, content.height, sr.verticalNormalizedPosition);
}

Placement place(const GameObject& o, glm::vec2 screen) {
  // A canvas ends the climb, even a nested one: its own RectTransform, if it has one, is ignored.
  if (const Canvas* c = o.getComponent<Canvas>()) return rootPlacement(c, screen);
  const GameObject* parent = layoutParent(o);
  Placement base = parent ? place(*parent, screen) : rootPlacement(nullptr, screen);
  const RectTransform* rt = o.getComponent<RectTransform>();
  if (!rt) return base;
  Placement p = placeIn(*rt, base);
  if (const ScrollRect* sr = scrollDriving(*rt)) applyScroll(*sr, p, screen);
  return p;
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
  // The object's own flag is enough: drawOrder() has checked everything above the root, and
  // stopping here drops the whole subtree.
  if (!o.activeSelf() || o.isDestroyed()) return;
  out.push_back(&o);
  for (const auto& child : o.children())
    if (!enabledCanvas(*child)) collect(*child, out);
}

Rect intersect(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  // Views that do not overlap give an empty rectangle instead of a negative size.
  glm::vec2 size = glm::max(hi - lo, glm::vec2(0.0f));
  return {lo.x, lo.y, size.x, size.y};
}

}  // namespace

Rect screenRect(const RectTransform& rt, glm::vec2 screenSize) { return toScreen(place(*rt.gameObject(), screenSize)); }

Canvas* canvasOf(const GameObject& object) { return object.getComponentInParent<Canvas>(); }

std::vector<Canvas*> canvasesInDrawOrder() {
  std::vector<Canvas*> canvases = SceneManager::findObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    bool aOverlay = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    bool bOverlay = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
    // When the modes differ, a comes first exactly when b is the overlay one.
    if (aOverlay != bOverlay) return bOverlay;
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

std::vector<GameObject*> drawOrder(const Canvas& canvas) {
  std::vector<GameObject*> out;
  GameObject* root = canvas.gameObject();
  if (root && root->activeInHierarchy()) collect(*root, out);
  return out;
}

std::optional<Rect> clipRect(const GameObject& object, glm::vec2 screenSize) {
  std::optional<Rect> clip;
  // Starts at the parent, so a ScrollRect's own object is not clipped by its own view.
  for (const GameObject* a = object.parent(); a; a = a->parent()) {
    if (!a->getComponents<ScrollRect>().empty()) {
      Rect view = toScreen(place(*a, screenSize));
      clip = clip ? intersect(*clip, view) : view;
    }
    if (a->getComponent<Canvas>()) break;
  }
  return clip;
}

}  // namespace hs::UiLayout
