/*
 * Lets a stick work up to two sliders: for each axis, update releases the held slider at centre,
 * picks one when a push finds none held, and moves it, returning only the unused part of the
 * stick.
 */
#include "engine/device/GamepadSliders.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

std::vector<Slider*> leadingSliders() {
  std::vector<Slider*> out;
  for (Canvas* canvas : UiLayout::canvasesInDrawOrder())
    for (GameObject* o : UiLayout::drawOrder(*canvas))
      for (Slider* s : o->getComponents<Slider>())
        if (s->isActiveAndEnabled() && s->interactable && out.size() < 2) out.push_back(s);
  return out;
}

}  // namespace

glm::vec2 GamepadSliders::update(glm::vec2 stick) {
  float axes[2] = {stick.y, stick.x};
  glm::vec2 spare = stick;
  std::vector<Slider*> sliders;
  bool looked = false;
  for (int i = 0; i < 2; ++i) {
    // The test is for exact zero, so the stick needs to arrive with its dead zone already cut to
    // 0, or a slider would stay held.
    if (axes[i] == 0.0f) {
      if (Slider* s = held_[i].get()) s->release();
      held_[i] = nullptr;
      continue;
    }
    if (!held_[i]) {
      if (!looked) sliders = leadingSliders(), looked = true;
      if (static_cast<int>(sliders.size()) > i) held_[i] = sliders[i];
    }
    if (Slider* s = held_[i].get()) {
      s->moveAsPlayer(s->pushedTo(axes[i]));
      (i == 0 ? spare.y : spare.x) = 0.0f;
    }
  }
  return spare;
}

}  // namespace hs
