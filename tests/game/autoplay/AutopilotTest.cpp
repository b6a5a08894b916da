/*
 * Checks the autopilot by letting it play small plans, written as JSON steps, in a running engine.
 * The play helper joins the parts: in each frame the pilot decides, its delayed inputs move on,
 * and the engine ticks. Finished steps are reported by name through a callback, and a step that
 * was given up is kept as the failure. Further tests check the seeded noise and the input delay by
 * themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneManager.h"
#include "engine/vehicle/VehicleController.h"
#include "game/autoplay/Autopilot.h"
#include "game/autoplay/AutoplayInputs.h"
#include "game/autoplay/AutoplayNoise.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

TEST(AutoplayNoiseTest, SeedsStayInsideTheirRangesAndRepeat) {
  std::set<int> rates;
  // 300 seeds are enough for the set to hold each frame rate. The comparison with exactly 30, 60
  // and 144 fails both on a rate that never turns up and on one that is not planned.
  for (unsigned seed = 0; seed < 300; ++seed) {
    AutoplayNoise n = AutoplayNoise::fromSeed(seed);
    EXPECT_LE(std::abs(n.offsetX), 0.5f);
    EXPECT_LE(std::abs(n.offsetZ), 0.5f);
    EXPECT_LE(std::abs(n.yaw), 5.0f);
    EXPECT_GE(n.inputDelay, 0.0f);
    EXPECT_LE(n.inputDelay, 0.1f);
    rates.insert(n.frameRate);
  }
  EXPECT_EQ(rates, (std::set<int>{30, 60, 144}));
  // Exact float comparison is right here, since the same seed must give the very same value.
  EXPECT_EQ(AutoplayNoise::fromSeed(7).yaw, AutoplayNoise::fromSeed(7).yaw);
  EXPECT_NE(AutoplayNoise::fromSeed(7).yaw, AutoplayNoise::fromSeed(8).yaw);
}

class AutopilotTest : public hs::test::EngineFixture {
protected:
  // A truck on open ground facing +Z, a wall across its way at z = 12.
  void site(float wallWidth) {
    json ground = {{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}};
    // The wall is 1 thick, so its near face is at z = 11.5. A width of 10 spans x from -5 to 5,
    // which leaves a way round; a width of 200 spans -100 to 100.
    json wall = {{"name", "Wall"},
                 {"position", {0, 1.5, 12}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {wallWidth, 3, 1}}}}}};
    json truck = {{"name", "Slot"}, {"prefab", "prefabs/vehicles/Truck"}};
    loadJson("Site", {{"objects", {ground, wall, truck}}});
    frames(2);
  }

  // Plays the plan at a frame rate and input delay; true when every step was done.
  bool play(const json& steps, float delay, int frameRate, double seconds) {
    // The callback adds to the fixture's list and does not clear it, so a test that plays more
    // than once must empty the list itself.
    Autopilot pilot(steps, delay, [this](const json& line) { reported.push_back(line["name"]); });
    float dt = 1.0f / static_cast<float>(frameRate);
    // The time limit is counted in frames, so 60 seconds at 30 Hz are at most 1800 passes. Running
    // out of them leaves the pilot neither finished nor given up, and play returns false.
    for (int i = 0; i < seconds * frameRate && !pilot.finished() && !pilot.gaveUp(); ++i) {
      // The order matters: the pilot queues its inputs, the delay clock then moves on, and the
      // engine runs the frame with what has come due.
      pilot.frame(dt);
      pilot.inputs().advance(dt);
      hs::Engine::get().tick(dt);
    }
    failure = pilot.failure();
    return pilot.finished();
  }

  glm::vec3 truckAt() { return hs::VehicleController::active()->transform().position(); }

  std::vector<std::string> reported;
  std::string failure;
};

TEST_F(AutopilotTest, DrivesRoundAWallAndStopsAtTheTargetAtEveryFrameRate) {
  for (int rate : {30, 60, 144}) {
    // The framework calls SetUp only once per test, so it is called again by hand to start each
    // frame rate on a fresh engine.
    SetUp();
    reported.clear();
    site(10);
    json steps = {
        {{"name", "Round the wall"}, {"op", "drive"}, {"path", {{-9, 6}, {-8, 18}, {0, 26}}}, {"radius", 1.5}}};
    ASSERT_TRUE(play(steps, 0.1f, rate, 60)) << rate << " Hz, stuck at " << failure;
    // Measured on the ground plane, with 0.1 of slack on the step's radius of 1.5.
    EXPECT_LT(glm::distance(glm::vec2(truckAt().x, truckAt().z), glm::vec2(0, 26)), 1.6f) << rate << " Hz";
    EXPECT_LT(hs::VehicleController::active()->speed(), 0.5f);
    EXPECT_EQ(reported, std::vector<std::string>{"Round the wall"});
  }
}

TEST_F(AutopilotTest, GivesUpAStepThatCannotProgressAfterItsTries) {
  site(200);
  // Even two full tries of 20 seconds fit inside the 120 seconds of play, so the pilot has to end
  // this run itself.
  json steps = {{{"name", "Through the wall"}, {"op", "drive"}, {"path", {{0, 30}}}, {"timeout", 20}, {"tries", 2}}};
  EXPECT_FALSE(play(steps, 0.05f, 60, 120));
  EXPECT_EQ(failure, "Through the wall");
  EXPECT_TRUE(reported.empty());
  EXPECT_LT(truckAt().z, 12.0f);
}

TEST_F(AutopilotTest, ConditionsEndWaitsAndSkipSteps) {
  site(10);
  // The truck starts at the origin, so this condition holds at first. It therefore skips the first
  // step, and its negation ends the second once the truck has rolled 3 away.
  json near = {{"near", {0, 0}}, {"within", 3}};
  json steps = {{{"name", "Already there"}, {"op", "drive"}, {"path", {{0, 40}}}, {"skipIf", near}},
                {{"name", "Roll"}, {"op", "hold"}, {"keys", {"Up"}}, {"until", {{"not", near}}}},
                {{"name", "Stop"}, {"op", "brake"}}};
  ASSERT_TRUE(play(steps, 0.0f, 60, 30)) << failure;
  // A skipped step is not reported, so only two of the three names appear.
  EXPECT_EQ(reported, (std::vector<std::string>{"Roll", "Stop"}));
  EXPECT_GT(truckAt().z, 3.0f);
  EXPECT_LT(truckAt().z, 12.0f);
}

// A tower crane whose hook winch is worked by one slider: the hook runs
// about 6.75 m/s, so a late hand carries it far past a narrow tolerance.
class HookWinchTest : public AutopilotTest {
protected:
  void crane() {
    // Slider and handler refer to each other by path: the slider's change event targets
    // /Controller, and the handler's slider13 is /Hand. Renaming either object means changing both
    // sides.
    json hand = {{"type", "Slider"},
                 {"minValue", -1},
                 {"maxValue", 1},
                 {"springBack", true},
                 {"onValueChanged", {{{"target", "/Controller"}, {"op", "SliderHandler.Slider13Value"}}}}};
    json controller = {{"name", "Controller"}, {"components", {{{"type", "SliderHandler"}, {"slider13", "/Hand"}}}}};
    json slot = {{"name", "Slot"}, {"prefab", "prefabs/vehicles/towercrane"}};
    json ground = {{"name", "Ground"},
                   {"position", {0, -0.5, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}};
    loadJson("Winch", {{"objects", {ground, controller, {{"name", "Hand"}, {"components", {hand}}}, slot}}});
    frames(2);
  }

  // Lowers the hook to a height with a tolerance narrower than the hand's
  // delay lets a held slider stop in; true when the step was done.
  bool lowerTo(float height, const json& extra, int frameRate) {
    // Play uses a fixed delay of 0.1 s, in which the hook covers about 0.675 m, more than four
    // times the tolerance of 0.15.
    json step = {
        {"name", "Hook down"}, {"op", "joint"}, {"slider", "/Hand"}, {"read", {{"path", kHook}, {"world", "y"}}},
        {"to", height},        {"tol", 0.15},   {"sign", 1},         {"timeout", 12},
        {"tries", 1}};
    // Keys in `extra` are added to the step and replace those of the same name.
    step.update(extra);
    return play(json::array({step}), 0.1f, frameRate, 15);
  }

  static float hookY() { return hs::SceneManager::findByPath(kHook)->transform().position().y; }

  static constexpr const char* kHook = "/Slot/Standard/HookRig/Hook";
};

TEST_F(HookWinchTest, ANarrowToleranceIsMetByTappingTheSliderNearTheTarget) {
  // From the start height (about 9.5 m): a long way down, and a short way.
  for (float height : {4.0f, 9.0f})
    for (int rate : {30, 60, 144}) {
      SetUp();
      crane();
      // With `near` at 1.0, the run to 4.0 covers about 4.5 m before it gets near its target,
      // while the run to 9.0 starts within that range.
      ASSERT_TRUE(lowerTo(height, {{"near", 1.0}, {"pulse", 0.03}}, rate)) << rate << " Hz, stuck at " << failure;
      EXPECT_NEAR(hookY(), height, 0.15f) << rate << " Hz";
    }
}

TEST_F(AutopilotTest, InputsReachTheGameAfterTheirDelay) {
  AutoplayInputs inputs(0.1f);
  inputs.key("Up", true);
  inputs.key("Up", true);  // a held key is not pressed again
  inputs.advance(0.06f);
  hs::Input::beginFrame();
  EXPECT_FALSE(hs::Input::getKey("Up"));
  // 0.06 + 0.05 = 0.11 s, just past the delay of 0.1; the check before it, at 0.06, came too
  // early.
  inputs.advance(0.05f);
  hs::Input::beginFrame();
  EXPECT_TRUE(hs::Input::getKey("Up"));
  inputs.releaseAll();
  // A release waits for the same delay as a press, hence another 0.11 s.
  inputs.advance(0.11f);
  hs::Input::beginFrame();
  EXPECT_FALSE(hs::Input::getKey("Up"));
}

}  // namespace
