/*
 * Checks the joint arithmetic by itself, then the hydraulic, hook and claw components that use
 * slider input, by writing the static slider values and stepping simulated time. Small JSON scenes
 * supply the animated arms and claws, and the results are read back both as component values and
 * as transforms. The slider values are shared by the whole process, so the fixture resets them
 * before a test builds its scene.
 */
#include "engine/anim/Animator.h"
#include "game/machines/CraneHuk.h"
#include "game/machines/CraneHydrolicScript.h"
#include "game/machines/JointMotion.h"
#include "game/machines/ShakajaScript.h"
#include "game/machines/SliderHandler.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

TEST(JointMotion, SignPicksTheRateBeyondTheDeadZoneAndTheResultIsClamped) {
  // In order: dead zone, rate for a positive slider, rate for a negative one, lower and upper
  // limit. The slider's size doesn't scale the rate: 0.41 and 1 both give 2 * 0.1 = 0.2, and -100
  // gives -3 * 0.1 = -0.3. A slider at exactly 0.4 still counts as held, and 0.95 + 0.2 is cut to
  // 1.
  const JointMotion m{0.4f, 2.0f, -3.0f, -1.0f, 1.0f};
  struct Case {
    float value, slider, expected;
  } cases[] =
      {
          {0.0f, 0.41f, 0.2f},   {0.0f, 1.0f, 0.2f},     {0.0f, 0.4f, 0.0f},  {0.0f, -0.4f, 0.0f},
          {0.0f, -0.41f, -0.3f}, {0.0f, -100.0f, -0.3f}, {0.95f, 1.0f, 1.0f}, {-0.9f, -1.0f, -1.0f},
          {5.0f, 0.0f, 1.0f},  // an out-of-range joint is clamped even while held
      };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(m.apply(c.value, c.slider, 0.1f), c.expected) << c.value << " " << c.slider;
  // Without a dead zone an exact zero must still hold the joint, while the smallest push runs it
  // at the full rate.
  const JointMotion noDeadZone{0.0f, 1.0f, -1.0f, -5.0f, 5.0f};
  EXPECT_FLOAT_EQ(noDeadZone.apply(0.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(noDeadZone.apply(0.0f, 1e-6f, 1.0f), 1.0f);
}

// The wrap starts just above 180: 180 stays as it is, and 180.5 becomes 180.5 - 360 = -179.5.
TEST(JointMotion, AnglesAbove180AreNegative) {
  EXPECT_FLOAT_EQ(signedAngle(350.0f), -10.0f);
  EXPECT_FLOAT_EQ(signedAngle(180.0f), 180.0f);
  EXPECT_FLOAT_EQ(signedAngle(180.5f), -179.5f);
  EXPECT_FLOAT_EQ(signedAngle(10.0f), 10.0f);
}

class MachinePartsTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SliderHandler::resetValues();
  }
  // An arm whose clip moves "Tip" from y 0 (t 0) to y 10 (t 1).
  static json arm(const std::string& name) {
    // The clip runs from 0 to 1 and lifts Tip by 10, so Tip's height reads as ten times the joint
    // value that poses the clip.
    return {{"name", name},
            {"components",
             {{{"type", "Animator"},
               {"clips",
                {{{"name", "Move"},
                  {"tracks",
                   {{{"path", "Tip"},
                     {"keys", {{{"t", 0}, {"position", {0, 0, 0}}}, {{"t", 1}, {"position", {0, 10, 0}}}}}}}}}}}}}},
            {"children", {{{"name", "Tip"}}}}};
  }
};

TEST_F(MachinePartsTest, HydraulicSectionsMoveAtTheirRatesAndPoseTheirClips) {
  loadJson("S", {{"objects",
                  {arm("A1"),
                   arm("A2"),
                   arm("A3"),
                   {{"name", "Crane"},
                    {"components",
                     {{{"type", "CraneHydrolicScript"}, {"H1Anim", "/A1"}, {"H2Anim", "/A2"}, {"H3Anim", "/A3"}}}}}}}});
  frames(1);
  auto* h = at("/Crane")->getComponent<CraneHydrolicScript>();
  EXPECT_FLOAT_EQ(h->H1Val, 0.5f);
  // Even 0.01 drives the first section at its full rate, so these sliders have next to no dead
  // zone.
  SliderHandler::Slider3Val = 0.01f;
  SliderHandler::Slider4Val = -1.0f;
  // 0.5 + 0.42 * 1.1 = 0.962, just short of the limit; the next 0.15 s would give 1.025 and is
  // clamped to 1.
  step(1.1);
  EXPECT_LT(h->H1Val, 1.0f);
  step(0.15);  // 0.5 / 0.42 = 1.19 s
  EXPECT_FLOAT_EQ(h->H1Val, 1.0f);
  EXPECT_NEAR(at("/A1/Tip")->transform().localPosition.y, 10.0f, 1e-4);
  step(3.7);
  EXPECT_NEAR(h->H2Val, 0.01f, 0.005f);  // 1 - 0.2 * 4.95 s
  // After 5.05 s the sum would be -0.01, so this step reaches the lower clamp.
  step(0.1);
  EXPECT_FLOAT_EQ(h->H2Val, 0.0f);
  EXPECT_NEAR(at("/A2/Tip")->transform().localPosition.y, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(h->H3Val, 1.0f);
  EXPECT_NEAR(at("/A3/Tip")->transform().localPosition.y, 10.0f, 1e-4);  // posed every frame
}

TEST_F(MachinePartsTest, HookValueFallsWithAPositiveSliderAndTheHookFollowsItsPivot) {
  loadJson(
      "S",
      {{"objects",
        {arm("Hook"),
         {{"name", "Pivot"}, {"position", {3, 7, 1}}},
         {{"name", "Crane"},
          {"components",
           {{{"type", "CraneHuk"}, {"H3Anim", "/Hook"}, {"H3Val", 0.4}, {"max", 0.8}, {"hukPivot", "/Pivot"}}}}}}}});
  frames(1);
  auto* huk = at("/Crane")->getComponent<CraneHuk>();
  // The scene never sets hukTrans; it ends up as the object whose animator H3Anim names.
  EXPECT_EQ(huk->hukTrans.get(), at("/Hook"));
  EXPECT_EQ(at("/Hook")->transform().position(), glm::vec3(3, 7, 1));
  SliderHandler::Slider13Val = 1.0f;  // what the pipe task writes
  // The value drops from 0.4 to the floor at 0 within the second.
  step(1.0);
  EXPECT_FLOAT_EQ(huk->H3Val, 0.0f);
  SliderHandler::Slider13Val = -0.3f;
  // From 0 to 0.25 in half a second is 0.5 a second, whatever the slider's size. Two more seconds
  // would pass 1, so the 0.8 read later is the `max` given in the scene.
  step(0.5);
  EXPECT_NEAR(huk->H3Val, 0.25f, 0.01f);
  step(2.0);
  EXPECT_FLOAT_EQ(huk->H3Val, 0.8f);
  at("/Pivot")->transform().localPosition = {0, 2, 0};
  frames(1);
  EXPECT_EQ(at("/Hook")->transform().position(), glm::vec3(0, 2, 0));
}

TEST_F(MachinePartsTest, ClawsTurnTogetherWithinTheirLimitsAndRestAtZero) {
  json claws = json::array();
  json refs = json::array();
  for (int i = 0; i < 5; ++i) {
    claws.push_back({{"name", "Claw" + std::to_string(i)}, {"rotation", {-10, 30, 5}}});
    refs.push_back("/Grab/Claw" + std::to_string(i));
  }
  loadJson("S", {{"objects",
                  {{{"name", "Grab"},
                    {"children", claws},
                    {"components", {{{"type", "ShakajaScript"}, {"Childstransforms", refs}}}}}}}});
  frames(1);
  hs::Transform& claw = at("/Grab/Claw3")->transform();
  // Euler angles read back from 0 to 360, so the -10 of the scene shows as 350 and the -20 limit
  // as 340.
  EXPECT_NEAR(claw.localEulerAngles().x, 350.0f, 1e-3);
  step(1.0);
  EXPECT_NEAR(claw.localEulerAngles().z, 5.0f, 1e-3);  // untouched at rest
  SliderHandler::Slider5Val = -1.0f;
  step(1.0);
  // Once a claw turns, its z is set to 0 while y keeps its 30; the z of 5 survived only as long as
  // the slider rested.
  glm::vec3 e = claw.localEulerAngles();
  EXPECT_NEAR(e.x, 340.0f, 1e-2);  // stopped at -20
  EXPECT_NEAR(e.y, 30.0f, 1e-2);
  EXPECT_NEAR(e.z, 0.0f, 1e-2);
  SliderHandler::Slider5Val = 0.5f;
  // The way from -20 to 50 is 70 degrees, so three seconds are enough at 23.4 degrees a second or
  // more.
  step(3.0);
  EXPECT_NEAR(claw.localEulerAngles().x, 50.0f, 1e-2);
  EXPECT_NEAR(at("/Grab/Claw0")->transform().localEulerAngles().x, 50.0f, 1e-2);
}

}  // namespace
