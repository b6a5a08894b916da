#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {

// Flat ground and a 1.5 t, 2 x 4 m vehicle on four wheels of radius 0.4,
// driven at 1/60 s frames like the game.
class VehicleFixture : public PhysicsFixture {
protected:
  // Before as well as after: a mission test that completes a level leaves the
  // camera orbiting, and these switches are process-wide.
  void SetUp() override {
    resetSwitches();
    PhysicsFixture::SetUp();
  }
  void TearDown() override {
    resetSwitches();
    PhysicsFixture::TearDown();
  }
  static void resetSwitches() {
    VehicleController::pressureBrake = false;
    VehicleController::steeringMode = 0;
    DrivingCamera::orbit = false;
  }

public:
  static nlohmann::json vehicle(const std::string& name, glm::vec3 at,
                                nlohmann::json settings = nlohmann::json::object()) {
    settings["type"] = "VehicleController";
    if (!settings.contains("wheelPositions"))
      settings["wheelPositions"] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
    nlohmann::json chassis = box({2, 0.8f, 4});
    chassis["center"] = {0, 0.6f, 0};
    return object(name, at, {body(1500), chassis, settings});
  }
  static nlohmann::json flatGround(float size = 400.0f) {
    return object("Ground", {0, -0.5f, 0}, {box({size, 1, size})});
  }

protected:
  VehicleController& car(const std::string& path = "/Truck") { return *at(path)->getComponent<VehicleController>(); }
  glm::vec3 where(const std::string& path = "/Truck") { return at(path)->transform().position(); }
  float headingDegrees(const std::string& path = "/Truck") {
    glm::vec3 f = at(path)->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  // Runs frames until `done` or `seconds` pass; true when done.
  bool until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frames(1);
      if (done()) return true;
    }
    return false;
  }
};

}  // namespace hs::test
