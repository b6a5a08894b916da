#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/mission/SiteView.h"

// The level's work as steps the player does one after another: the HUD's step
// line (`GamePlayScript.StepText`) says the current one in a short line, and
// the target marker (`GamePlayScript.TargetMarker`, also on the minimap)
// stands on its target. A step is done when its condition holds (conditions
// as SiteView reads them); steps without a target hide the marker.
//
// The minimap is framed on the level's site (mapSize, mapCenter).
//
// steps: [{"text": "Lift the three pipes onto the rack", "target": PATH, "done": CONDITION}, ...]
//
// A warning takes the step line's place while its condition holds: a mission
// that can no longer be finished says so, instead of leaving the player to
// work on until the clock runs out.
// warnings: [{"when": CONDITION, "text": "A red prop was hit: restart from pause"}, ...]
class MissionSteps : public hs::Component {
public:
  hs::Json steps = hs::Json::array();
  hs::Json warnings = hs::Json::array();
  // The site the minimap shows (metres across, and its centre): 0 keeps the screen's own.
  float mapSize = 0.0f;
  glm::vec2 mapCenter{0.0f};
  int current = 0;  // the step being worked on; steps.size() once all are done

  void start() override;
  void update() override;
  void onDisable() override;

private:
  void frameMap();
  void advance();
  void show();
  const hs::Json* warningNow() const;
  void hideMarker();
  bool cameraBeside(const glm::vec3& at);

  SiteView view_;
  hs::Ref<hs::Camera> camera_;  // the main camera, looked up now and then
  int framesSinceCameraLook_ = 0;
};
