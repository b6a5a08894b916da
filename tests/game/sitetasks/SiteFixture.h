#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/machines/SliderHandler.h"
#include "game/mission/GamePlayScript.h"
#include "game/mission/ObjectivePanelScript.h"
#include "game/sitetasks/RotateCutter.h"
#include "game/sitetasks/StonesScript.h"
#include "tests/game/mission/MissionFixture.h"

// A running mission of the real "GamePlay" scene without a level template
// (its mode has none), plus a small site of task objects and fixture bodies
// with the machines' tags, stepped with real physics. Frames are one physics
// step long (50 per second).
class SiteFixture : public MissionFixture {
protected:
  using json = nlohmann::json;

  void SetUp() override {
    MissionFixture::SetUp();
    hs::Tween::reset();
    hs::Analytics::reset();
    hs::Haptics::reset();
    SliderHandler::resetValues();
    RotateCutter::StonesCount = 0;
    StonesScript::stonesAmount = 0;
  }

  // Starts the mission, lets the player in and builds the site.
  GamePlayScript& site(json objects) {
    GamePlayScript& gp = startMission("SiteTest", 0, 1);
    // The objective has been read: its typewriter stops and the player is in.
    ObjectivePanelScript::instance->stopAllRoutines();
    letIn();
    loadJson("Site", {{"objects", std::move(objects)}});
    steps(1);
    return gp;
  }

  static void steps(int n) { frames(n, hs::Time::fixedDeltaTime); }
  static void seconds(double s) { steps(static_cast<int>(s / hs::Time::fixedDeltaTime + 0.5)); }

  // Completion sequences run so far (each pays the reward once).
  static int completions() {
    int n = 0;
    for (const auto& e : hs::Analytics::recent())
      if (e.first == hs::Analytics::ProgressionStatus::Complete) ++n;
    return n;
  }

  static float stoneFill() {
    return at("/Canvas/HUD/StoneFillerBg/Stonefiller")->getComponent<hs::Image>()->fillAmount();
  }
  static float fill() { return at("/Canvas/HUD/FillerBg/Filler")->getComponent<hs::Image>()->fillAmount(); }
  static void setStoneFill(float v) {
    at("/Canvas/HUD/StoneFillerBg/Stonefiller")->getComponent<hs::Image>()->setFillAmount(v);
  }
  static void setFill(float v) { at("/Canvas/HUD/FillerBg/Filler")->getComponent<hs::Image>()->setFillAmount(v); }
  static std::string hintLine() { return textAt("/Canvas/HUD/HintLine"); }
  static std::string counterText() { return textAt("/Canvas/HUD/CountObjectPanel/Count"); }
  static std::string totalText() { return textAt("/Canvas/HUD/CountObjectPanel/Total"); }

  // Moves a fixture body by its transform (kinematic bodies and static
  // colliders follow at the next step).
  static void place(const std::string& path, glm::vec3 position) { at(path)->transform().setPosition(position); }

  // Scene pieces as data files write them.
  static json box(glm::vec3 size, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}};
  }
  static json body(bool kinematic = true, float mass = 1.0f) {
    return {{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", kinematic}};
  }
  static json object(const std::string& name, const std::string& tag, glm::vec3 position, json components,
                     json children = json::array()) {
    return {{"name", name},
            {"tag", tag},
            {"position", {position.x, position.y, position.z}},
            {"components", components.is_null() ? json::array() : std::move(components)},
            {"children", std::move(children)}};
  }
  static json inactive(json o) {
    o["active"] = false;
    return o;
  }
  // A kinematic fixture body of a machine's part with this tag.
  static json part(const std::string& name, const std::string& tag, glm::vec3 position, glm::vec3 size = {1, 1, 1}) {
    return object(name, tag, position, {body(true), box(size)});
  }
};
