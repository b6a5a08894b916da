/*
 * Carries one press from down to up. pointerDown() hit-tests and stores the widget in the shared
 * Press, pointerMove() feeds that widget wherever the pointer goes, and pointerUp() releases or
 * clicks it. There is a single Press, so one pointer is followed at a time and a new pointerDown()
 * replaces whatever was stored.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SteeringWheel.h"
#include "engine/ui/UiLayout.h"

namespace hs::UiLayout {
namespace {

// Movement that still counts as a tap, so a shaky finger can press a button inside a scroll view.
constexpr float kDragThreshold = 10.0f;

// At most one of slider, wheel and hold is set, and then button and scroll stay empty. The Refs
// let a widget be destroyed in mid-press: get() then gives null.
struct Press {
  Ref<Button> button;
  Ref<HoldButton> hold;
  Ref<Slider> slider;
  Ref<SteeringWheel> wheel;
  Ref<ScrollRect> scroll;
  glm::vec2 downAt{0.0f};
  glm::vec2 last{0.0f};
  bool dragging = false;
};

Press& press() {
  static Press p;
  return p;
}

float sliderValueAt(const Slider& s, glm::vec2 point, glm::vec2 screen) {
  const RectTransform* rt = s.gameObject()->getComponent<RectTransform>();
  if (!rt) return s.value();
  Rect r = screenRect(*rt, screen);
  if (!(r.width > 0.0f)) return s.value();
  float t = std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f);
  // In a rectangle starting at x 100 and 200 wide, point.x 150 gives t = 0.25, which is -0.5 for
  // limits -1 and 1.
  return s.minValue + t * (s.maxValue - s.minValue);
}

// Degrees of `point` round the wheel's centre, clockwise from straight up (screen y grows down).
float angleRound(const SteeringWheel& w, glm::vec2 point, glm::vec2 screen) {
  const RectTransform* rt = w.gameObject()->getComponent<RectTransform>();
  if (!rt) return 0.0f;
  glm::vec2 d = point - screenRect(*rt, screen).center();
  // With x first and y negated, zero is straight up: d = (10, 0) gives 90 and d = (0, 10) gives
  // 180.
  return glm::degrees(std::atan2(d.x, -d.y));
}

ScrollRect* scrollAbove(const Component& hit) {
  for (GameObject* o = hit.gameObject(); o; o = o->parent())
    for (ScrollRect* sr : o->getComponents<ScrollRect>())
      if (sr->isActiveAndEnabled()) return sr;
  return nullptr;
}

}  // namespace

void pointerDown(glm::vec2 point, glm::vec2 screenSize) {
  Press& p = press();
  p = Press{};
  p.downAt = p.last = point;
  Component* hit = hitTest(point, screenSize);
  if (!hit) return;
  if (auto* slider = dynamic_cast<Slider*>(hit)) {
    if (slider->moveAsPlayer(sliderValueAt(*slider, point, screenSize))) p.slider = slider;
    // Returns even when the slider refused, so such a press does not scroll the view around it.
    return;
  }
  if (auto* wheel = dynamic_cast<SteeringWheel*>(hit)) {
    if (wheel->grab(angleRound(*wheel, point, screenSize))) p.wheel = wheel;
    return;
  }
  if (auto* hold = dynamic_cast<HoldButton*>(hit)) {
    if (hold->press()) p.hold = hold;
    return;
  }
  // Button and scroll are kept together; the distance dragged decides later which of them gets the
  // press.
  if (auto* button = dynamic_cast<Button*>(hit)) p.button = button;
  p.scroll = scrollAbove(*hit);
}

void pointerMove(glm::vec2 point, glm::vec2 screenSize) {
  Press& p = press();
  if (Slider* slider = p.slider.get()) {
    slider->moveAsPlayer(sliderValueAt(*slider, point, screenSize));
  } else if (SteeringWheel* wheel = p.wheel.get()) {
    wheel->turnTo(angleRound(*wheel, point, screenSize));
  } else if (ScrollRect* scroll = p.scroll.get(); scroll && scroll->isActiveAndEnabled()) {
    glm::vec2 from = p.last;
    if (!p.dragging && glm::length(point - p.downAt) >= kDragThreshold) {
      // The drag takes over the press: the button under it no longer clicks.
      p.dragging = true;
      // Counts from the press point so the pixels below the threshold are not lost: down at y 100,
      // then 106, then 112 scrolls by -12, not -6.
      from = p.downAt;
    }
    // Content follows the finger, so the view moves the other way.
    if (p.dragging) scroll->scrollBy(from - point, screenSize);
  }
  p.last = point;
}

void pointerUp(glm::vec2 point, glm::vec2 screenSize) {
  // Emptied before any callback runs, so a press that a binding starts or cancels is not
  // overwritten afterwards.
  Press p = std::exchange(press(), Press{});
  if (Slider* slider = p.slider.get()) {
    slider->release();
    return;
  }
  if (SteeringWheel* wheel = p.wheel.get()) {
    wheel->release();
    return;
  }
  if (HoldButton* hold = p.hold.get()) {
    hold->release();
    return;
  }
  Button* button = p.button.get();
  // Tested again, because the pointer may have left the button or another widget may have opened
  // over it.
  if (button && !p.dragging && hitTest(point, screenSize) == button) button->click();
}

void cancelPointer() {
  if (HoldButton* hold = press().hold.get()) hold->release();
  if (SteeringWheel* wheel = press().wheel.get()) wheel->release();
  press() = Press{};
}

}  // namespace hs::UiLayout
