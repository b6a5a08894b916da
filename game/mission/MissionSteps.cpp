/*
 * Walks through a JSON list of steps with one of them current. Each frame advance moves past the
 * steps whose condition holds, then show writes the step or warning text and places the marker, so
 * the screen already reflects a step finished in that frame. The SiteView takes a snapshot of a
 * step's watched texts as the step becomes current, which gives a "changed" condition its starting
 * point.
 */
#include "game/mission/MissionSteps.h"

#include "engine/core/Camera.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/services/Minimap.h"
#include "engine/ui/Text.h"
#include "game/mission/GamePlayScript.h"

void MissionSteps::start() {
  current = 0;
  frameMap();
  // This has to come before the first advance: a "changed" text without a snapshot counts as
  // changed, and the first step would be over at once.
  if (!steps.empty()) view_.remember(steps[0].value("done", hs::Json::object()));
  show();
}

void MissionSteps::frameMap() {
  GamePlayScript* g = GamePlayScript::instance;
  hs::Minimap* map = hs::Minimap::main();
  if (mapSize <= 0.0f || !map) return;
  map->worldCenter = mapCenter;
  map->worldSize = mapSize;
  if (!g || !g->MapCam) return;
  g->MapCam->transform().setPosition({mapCenter.x, 80.0f, mapCenter.y});
  // Half the site's extent: a mapSize of 200 gives 100.
  if (auto* camera = g->MapCam->getComponent<hs::Camera>()) camera->orthographicSize = mapSize / 2.0f;
}

namespace {
constexpr float kBeaconClearance = 3.0f;  // metres from the beacon's axis, across the ground
constexpr int kCameraLookEvery = 30;      // frames: finding the main camera walks the whole scene
}  // namespace

bool MissionSteps::cameraBeside(const glm::vec3& at) {
  // While the held camera is usable, the counter runs and the 30th call looks again; a lost or
  // disabled camera is replaced without waiting.
  if (!camera_ || !camera_->isActiveAndEnabled() || ++framesSinceCameraLook_ >= kCameraLookEvery) {
    camera_ = hs::Camera::main();
    framesSinceCameraLook_ = 0;
  }
  if (!camera_) return false;
  glm::vec3 c = camera_->transform().position();
  // Height is left out: a camera at 2, 9, 2 is about 2.83 m from a beacon at the origin and counts
  // as beside it.
  return glm::length(glm::vec2(c.x - at.x, c.z - at.z)) < kBeaconClearance;
}

void MissionSteps::update() {
  advance();
  show();
}

void MissionSteps::onDisable() { hideMarker(); }

void MissionSteps::advance() {
  int count = static_cast<int>(steps.size());
  int before = current;
  // A loop, so several steps that already hold pass in one frame. A step without "done" stays
  // current.
  while (current < count && steps[current].contains("done") && view_.holds(steps[current]["done"])) {
    // The next step's texts are remembered before the loop tests its condition, so only a later
    // change can finish it.
    if (++current < count) view_.remember(steps[current].value("done", hs::Json::object()));
  }
  // A step done mid-mission chimes; the last one has the level's own fanfare.
  GamePlayScript* g = GamePlayScript::instance;
  bool running = GamePlayScript::GameStart && !GamePlayScript::GameComplete;
  // Comparing with the starting index gives one chime per call, even when current went from 0 to
  // 2.
  if (current > before && current < count && running && g && g->StepDoneSound) g->StepDoneSound->play();
}

void MissionSteps::show() {
  GamePlayScript* g = GamePlayScript::instance;
  if (!g) return;
  bool working = !GamePlayScript::GameComplete && current < static_cast<int>(steps.size());
  const hs::Json* warning = working ? warningNow() : nullptr;
  if (g->StepText)
    g->StepText->text = warning ? warning->value("text", "") : working ? steps[current].value("text", "") : "";
  // With no work left the target is null, so the same branch that handles an inactive target hides
  // the marker.
  hs::GameObject* target = working ? SiteView::object(steps[current].value("target", "")) : nullptr;
  if (!target || !target->activeInHierarchy()) return hideMarker();
  if (g->TargetMarker) {
    glm::vec3 at = target->transform().position();
    g->TargetMarker->transform().setPosition(at);
    // A camera standing at the beacon would look through its arrow at the machine:
    // there the minimap marker alone points the way.
    g->TargetMarker->setActive(!cameraBeside(at));
  }
  if (hs::Minimap* map = hs::Minimap::main()) map->SetTarget(target);
}

const hs::Json* MissionSteps::warningNow() const {
  // The first warning that holds wins, so the order of the list is its priority.
  for (const hs::Json& w : warnings)
    if (w.contains("when") && view_.holds(w["when"])) return &w;
  return nullptr;
}

void MissionSteps::hideMarker() {
  GamePlayScript* g = GamePlayScript::instance;
  if (g && g->TargetMarker) g->TargetMarker->setActive(false);
  if (hs::Minimap* map = hs::Minimap::main()) map->ClearTarget();
}

namespace {
const bool registered = hs::describe<MissionSteps>("MissionSteps")
                            .field("steps", &MissionSteps::steps)
                            .field("warnings", &MissionSteps::warnings)
                            .field("current", &MissionSteps::current)
                            .field("mapSize", &MissionSteps::mapSize)
                            .field("mapCenter", &MissionSteps::mapCenter)
                            .done();
}
