#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hs {
class Collider;
class Component;
class Image;
}  // namespace hs
class GamePlayScript;

// Rules the site tasks and task counters share: how they recognise the other
// body, how they reach the mission controller, how they ask for completion
// (once: never over a mission that has already ended), and how a level that
// lacks something they need is reported instead of crashing the mission.
namespace site {

// The object of the other side's collider carries this tag.
bool tagged(const hs::Collider& other, std::string_view tag);
hs::GameObject* objectOf(const hs::Collider& other);

// The mission controller, or null (with a logged level defect naming `who`).
GamePlayScript* mission(const hs::Component& who);
// Runs the completion sequence unless the mission has ended already.
void completeMission(const hs::Component& who);

// A level that does not give a task what it needs: logged, never a crash.
void levelDefect(const hs::Component& who, const std::string& what);

using hs::setActive;
// Sets a bar's fill; nothing for a missing bar.
void setFill(const hs::Ref<hs::Image>& bar, float amount);
float fillOf(const hs::Ref<hs::Image>& bar);

}  // namespace site

namespace site {

// One more object for the controller's counter, while the mission runs: a
// delivery after a time-out must not complete the failed mission.
void checkCount(const hs::Component& who);
// A uniform random float in [min, max] from the site's own generator (fixed
// seed, so headless replays see the same rocks).
float randomRange(float min, float max);
// The hook slider panel's slider accepts the player again (or not).
void setHookSliderInteractable(bool interactable);

}  // namespace site
