// The claw crane's tunnel level ends in the set-up bay: standing there locks
// the crane onto its jacks, and only a crane set up there completes the
// mission. A crane that has touched one of the red props is never set up,
// so the level cannot be finished any more, and the step line says so.
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/ProCraneFinal.h"
#include "game/mission/ObjectivePanelScript.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

struct BayCase {
  const char* name;
  bool touchProp;
  bool completes;
};

class ClawCraneBayTest : public MissionFixture, public ::testing::WithParamInterface<BayCase> {
protected:
  static void place(hs::GameObject& crane, glm::vec3 at, float yaw) {
    crane.transform().setPosition(at);
    crane.transform().setEulerAngles({0.0f, yaw, 0.0f});
    auto* body = crane.getComponent<hs::Rigidbody>();
    body->setVelocity({});
    body->setAngularVelocity({});
  }
};

TEST_P(ClawCraneBayTest, OnlyACraneClearOfThePropsIsSetUpAndFinishes) {
  const BayCase& c = GetParam();
  startMission("ThirdMode", 2, 5);
  step(1);
  // What the briefing's OK does: the level's machine comes out and the clock starts.
  ASSERT_NE(ObjectivePanelScript::instance, nullptr);
  ObjectivePanelScript::instance->OkClicked();
  letIn();
  step(2);
  hs::VehicleController* drive = hs::VehicleController::active();
  ASSERT_NE(drive, nullptr);
  hs::GameObject& crane = *drive->gameObject();
  auto* claw = crane.getComponent<ProCraneFinal>();
  ASSERT_NE(claw, nullptr);
  hs::GameObject* bay = at("/Level5/SiteTasks/ParkBay");
  ASSERT_NE(bay, nullptr);
  EXPECT_FALSE(bay->activeSelf()) << "the bay opens after the last bar";
  EXPECT_FALSE(claw->IsOnce);

  if (c.touchProp) {
    // Rolled sideways into the prop by the hall's first gate.
    glm::vec3 prop = at("/Level5/Hazards/HallGate0W")->transform().position();
    place(crane, prop + glm::vec3(1.75f, 0.05f, 0.0f), 0.0f);
    crane.getComponent<hs::Rigidbody>()->setVelocity({-4.0f, 0.0f, 0.0f});
    step(1.5);
    ASSERT_TRUE(claw->IsOnce) << "the prop was touched";
    EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "A red prop was hit: pause and restart the level");
  } else {
    EXPECT_NE(textAt("/Canvas/HUD/StepText"), "A red prop was hit: pause and restart the level");
  }

  bay->setActive(true);
  glm::vec3 bayAt = bay->transform().position();
  place(crane, {bayAt.x + 0.3f, 0.05f, bayAt.z - 0.4f}, 2.0f);
  step(9.0);
  float restingY = crane.transform().position().y;
  EXPECT_FALSE(GamePlayScript::GameComplete) << "standing in the bay is not yet enough";
  step(8.0);
  EXPECT_EQ(GamePlayScript::GameComplete, c.completes);
  auto* body = crane.getComponent<hs::Rigidbody>();
  EXPECT_EQ(body->isKinematic(), c.completes) << "set up on its jacks";
  if (c.touchProp) {
    EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "A red prop was hit: pause and restart the level");
  }
  if (c.completes) EXPECT_GT(crane.transform().position().y, restingY + 0.2f) << "raised onto the jacks";
  else EXPECT_NEAR(crane.transform().position().y, restingY, 0.05f) << "still on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClawCraneBayTest,
                         ::testing::Values(BayCase{"ClearOfTheProps", false, true},
                                           BayCase{"AfterTouchingAProp", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
