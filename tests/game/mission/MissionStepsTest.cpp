#include "game/mission/MissionSteps.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

using nlohmann::json;

// The mission screen with a small site of its own: a truck, a gate, a bay and
// a flag that a site task would raise.
class MissionStepsTest : public MissionFixture {
protected:
  void SetUp() override {
    MissionFixture::SetUp();
    startMission(1);
    json steps = json::parse(R"([
      {"text": "Drive to the gate", "target": "/Gate", "done": {"near": "/Gate", "within": 3, "of": "/Truck"}},
      {"text": "Back into the bay", "target": "/Bay", "done": {"active": "/Flag"}},
      {"text": "Wait for the inspector"}])");
    loadJson("Steps", {{"objects",
                        {{{"name", "Truck"}, {"position", {0, 0, 0}}},
                         {{"name", "Gate"}, {"position", {0, 0, 30}}},
                         {{"name", "Bay"}, {"position", {-12, 0, 40}}},
                         {{"name", "Flag"}, {"active", false}},
                         {{"name", "Guide"}, {"components", {{{"type", "MissionSteps"}, {"steps", steps}}}}}}}});
    frames(1);
  }
  static glm::vec3 markerAt() { return at("/TargetMarker")->transform().position(); }
};

TEST_F(MissionStepsTest, TheStepLineAndTheMarkerFollowTheWork) {
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "Drive to the gate");
  ASSERT_TRUE(shown("/TargetMarker"));
  EXPECT_EQ(markerAt(), glm::vec3(0, 0, 30));
  EXPECT_TRUE(at("/Canvas/HUD/Map/TargetMarker")->activeSelf());

  at("/Truck")->transform().localPosition = {1, 0, 28};
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "Back into the bay");
  EXPECT_EQ(markerAt(), glm::vec3(-12, 0, 40));

  at("/Truck")->transform().localPosition = {0, 0, 0};  // a done step stays done
  at("/Flag")->setActive(true);
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "Wait for the inspector");
  EXPECT_FALSE(shown("/TargetMarker"));
  EXPECT_FALSE(at("/Canvas/HUD/Map/TargetMarker")->activeSelf());

  GamePlayScript::GameComplete = true;
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "");
  EXPECT_FALSE(shown("/Canvas/HUD/Captions/Box")) << "steps done before the clock runs do not chime";
}

// A camera that comes to stand at the beacon would look through it at the
// machine: the beacon steps aside, the minimap keeps pointing at the target.
TEST_F(MissionStepsTest, TheBeaconMakesWayForACameraStandingAtIt) {
  hs::GameObject* camera = at("/Main Camera");
  struct Case {
    glm::vec3 cameraAt;
    bool beacon;
  } cases[] = {{{1, 6, 28}, false}, {{0, 6, 30}, false}, {{2.5f, 6, 33}, true}, {{0, 6, 20}, true}};
  for (const Case& c : cases) {
    camera->transform().localPosition = c.cameraAt;
    frames(1);
    EXPECT_EQ(shown("/TargetMarker"), c.beacon) << c.cameraAt.x << ", " << c.cameraAt.z;
    EXPECT_TRUE(at("/Canvas/HUD/Map/TargetMarker")->activeSelf());
    EXPECT_EQ(markerAt(), glm::vec3(0, 0, 30));
  }
}

// While a warning's condition holds it takes the step line's place, and the
// step it hides is still the one worked on.
TEST_F(MissionStepsTest, AWarningTakesTheStepLineWhileItHolds) {
  auto* guide = at("/Guide")->getComponent<MissionSteps>();
  guide->warnings = json::parse(R"([{"when": {"active": "/Flag"}, "text": "The gate is shut: go back"}])");
  at("/Flag")->setActive(true);
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "The gate is shut: go back");
  EXPECT_EQ(markerAt(), glm::vec3(0, 0, 30));
  at("/Flag")->setActive(false);
  frames(1);
  EXPECT_EQ(textAt("/Canvas/HUD/StepText"), "Drive to the gate");
}

// A step done in play chimes, and the HUD says so for those who cannot hear it.
TEST_F(MissionStepsTest, AStepDoneInPlayChimesWithACaption) {
  letIn();
  frames(1);
  EXPECT_FALSE(shown("/Canvas/HUD/Captions/Box"));
  at("/Truck")->transform().localPosition = {1, 0, 28};
  frames(2);
  EXPECT_TRUE(GamePlayScript::instance->StepDoneSound->isPlaying());
  ASSERT_TRUE(shown("/Canvas/HUD/Captions/Box"));
  EXPECT_EQ(textAt("/Canvas/HUD/Captions/Box/Text"), "[Chime] Step done");
  step(3.1);
  EXPECT_FALSE(shown("/Canvas/HUD/Captions/Box"));
  hs::Captions::enabled = false;  // the player's choice
  at("/Flag")->setActive(true);
  frames(2);
  EXPECT_TRUE(GamePlayScript::instance->StepDoneSound->isPlaying());
  EXPECT_FALSE(shown("/Canvas/HUD/Captions/Box"));
}

}  // namespace
