#pragma once
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/SliderHandler.h"
#include "tests/game/mission/MissionFixture.h"

// The mission controller's two fill bars.
inline constexpr const char* kFiller = "/Canvas/HUD/FillerBg/Filler";
inline constexpr const char* kStonefiller = "/Canvas/HUD/StoneFillerBg/Stonefiller";

// The real mission screen without a level ("Workshop" is no mode), with a
// site of machines and trigger volumes built on top of it.
class MachineFixture : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    startMission("Workshop", 0, 1);
    SliderHandler::resetValues();
  }
  void TearDown() override {
    SliderHandler::resetValues();
    // Completions switch the camera's orbit on for the whole process.
    hs::DrivingCamera::orbit = false;
    hs::VehicleController::pressureBrake = false;
    MissionFixture::TearDown();
  }

  void site(nlohmann::json objects) {
    objects.push_back(object("Ground", {0, -0.5f, 0}, {boxCollider({200, 1, 200})}));
    loadJson("Site", {{"objects", std::move(objects)}});
    frames(1);
  }

  static nlohmann::json boxCollider(glm::vec3 size, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}};
  }
  static nlohmann::json object(const std::string& name, glm::vec3 at, nlohmann::json components,
                               nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", components}, {"children", children}};
  }
  // A trigger volume of the level, tagged as the machines expect.
  static nlohmann::json volume(const std::string& name, const std::string& tag, glm::vec3 at, float yaw = 0.0f,
                               glm::vec3 size = {6, 4, 6}) {
    auto v = object(name, at, {boxCollider(size, true)});
    v["tag"] = tag;
    v["rotation"] = {0, yaw, 0};
    return v;
  }
  // A 2 x 1 x 3 machine body resting on the ground, with `component` on it.
  static nlohmann::json machine(const std::string& name, glm::vec3 at, nlohmann::json components) {
    components.push_back({{"type", "Rigidbody"}, {"mass", 1000}});
    auto chassis = boxCollider({2, 1, 3});
    chassis["center"] = {0, 0.5, 0};
    components.push_back(chassis);
    return object(name, at, components);
  }

  // Puts a machine somewhere else at once, as driving there would.
  static void teleport(const std::string& path, glm::vec3 to) {
    at(path)->transform().setPosition(to);
    if (auto* body = at(path)->getComponent<hs::Rigidbody>(); body && !body->isKinematic()) body->setVelocity({});
  }
  static float fill(const std::string& image) { return at(image)->getComponent<hs::Image>()->fillAmount(); }
};
