/*
 * Checks the scripts that only change how a site looks or set up its paths: effects tied to a
 * marker and to the vehicle's speed, scrolling textures, a spline cut in two and a follower placed
 * along its path. Each test builds its scene with site() and lets time pass where the script needs
 * it. The spline tests read their results right after site() returns, since that set-up is done as
 * the scene starts. Expected values come from the game clock or from a second, untouched object
 * rather than from fixed numbers where possible.
 */
#include "engine/anim/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/vehicle/VehicleController.h"
#include "game/sitetasks/Test.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

class EffectsTest : public SiteFixture {
protected:
  static bool activeSelf(const std::string& path) { return at(path)->activeSelf(); }
};

TEST_F(EffectsTest, WorkEffectsFollowTheMarkerAndTheVehiclesPace) {
  // With the keyboard off, setThrottle() is the only thing that drives the truck.
  json drive = {{"type", "VehicleController"},
                {"readKeyboard", false},
                {"wheelPositions", {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}}}};
  // Centred at 0.6 and 0.8 high, the box ends 0.2 above the truck's origin, so the body keeps
  // clear of the ground and the wheels can carry it.
  json chassis = box({2, 0.8f, 4});
  chassis["center"] = {0, 0.6f, 0};
  site(json::array({object("Ground", "Untagged", {0, -0.5f, 0}, {box({400, 1, 400})}),
                    object("Work", "Untagged", {0, 0, 0},
                           {box({6, 6, 6}, true),
                            {{"type", "EnableAndDisableEffect"}, {"objectEnable", "/Idle"}, {"particle", "/Sparks"}}}),
                    object("DustZone", "Untagged", {30, 0, 0},
                           {box({6, 6, 6}, true), {{"type", "EnanleDustEffect"}, {"objectEnable", "/Dust"}}}),
                    inactive(object("Idle", "Untagged", {0, 0, 0}, {})),
                    inactive(object("Sparks", "Untagged", {0, 0, 0}, {})),
                    inactive(object("Dust", "Untagged", {0, 0, 0}, {})),
                    object("Truck", "Untagged", {0, 0.5f, -60}, {body(false, 1500), chassis, drive}),
                    part("Marker", "StratEffect", {0, 20, 0})}));
  // Lets the truck drop from its starting height and come to rest, because the first checks need a
  // standing vehicle.
  seconds(0.5);
  place("/Marker", {0, 0, 0});
  steps(2);
  EXPECT_TRUE(activeSelf("/Sparks"));
  EXPECT_TRUE(activeSelf("/Idle"));  // the vehicle stands
  auto& truck = *at("/Truck")->getComponent<hs::VehicleController>();
  truck.setThrottle(1.0f);
  // Gives up after 300 steps, so a truck that cannot reach the speed fails at the assertion below.
  for (int i = 0; i < 300 && truck.speed() <= 5.0f; ++i) steps(1);
  ASSERT_GT(truck.speed(), 5.0f);
  // One more step, so that the effect script runs at least once with the speed already above 5.
  steps(1);
  EXPECT_FALSE(activeSelf("/Idle"));
  place("/Marker", {0, 20, 0});
  steps(2);
  // The throttle is still open, so this comes from the marker leaving and not from the truck
  // slowing down.
  EXPECT_TRUE(activeSelf("/Idle"));
  EXPECT_FALSE(activeSelf("/Sparks"));

  place("/Marker", {30, 0, 0});
  steps(2);
  EXPECT_TRUE(activeSelf("/Dust"));
  place("/Marker", {30, 20, 0});
  steps(2);
  EXPECT_FALSE(activeSelf("/Dust"));
}

TEST_F(EffectsTest, ScrollersMoveTheMainTextureWithTheGamesTime) {
  site(
      json::array({object("Belt", "Untagged", {0, 0, 0},
                          {{{"type", "MeshRenderer"}}, {{"type", "AnimationOffSet"}, {"scrollSpeedmove", 0.25}}}),
                   object("Track", "Untagged", {0, 0, 0}, {{{"type", "MeshRenderer"}}, {{"type", "textureOffset"}}})}));
  seconds(1.0);
  // The offset is the speed times the clock, so the clock is read back instead of taking it to be
  // 1.0 after the wait.
  float t = static_cast<float>(hs::Time::time());
  glm::vec2 belt = at("/Belt")->getComponent<hs::MeshRenderer>()->textureOffset("_MainTex");
  glm::vec2 track = at("/Track")->getComponent<hs::MeshRenderer>()->textureOffset("_MainTex");
  EXPECT_NEAR(belt.x, t * 0.25f, 1e-4f);
  EXPECT_EQ(belt.y, 0.0f);
  // This script scrolls along y, the belt's along x. The track is given no speed in the scene, so
  // the 0.5 below is the script's own.
  EXPECT_EQ(track.x, 0.0f);
  EXPECT_NEAR(track.y, t * 0.5f, 1e-4f);
}

TEST_F(EffectsTest, TheSplineIsSplitBetweenItselfAndACopy) {
  // Five control points make four stretches, each a quarter of the parameter: point 1 lies at 0.25
  // and point 2 at 0.5.
  json points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 20}};
  // The set-up sits on the spline's own object, so its copy carries one too.
  site(json::array({object("Rails", "Untagged", {0, 0, 0}, {},
                           json::array({object("Curve", "Untagged", {5, 0, 0},
                                               {{{"type", "Spline"}, {"controlPoints", points}},
                                                {{"type", "Test"}, {"Spline", "/Rails/Curve"}}})})),
                    object("Reference", "Untagged", {0, 0, 0}, {{{"type", "Spline"}, {"controlPoints", points}}})}));
  // The leading colons matter: inside a fixture plain Test would name the GoogleTest base class.
  hs::Spline& spline = *at("/Rails/Curve")->getComponent<hs::Spline>();
  ::Test& setUp = *at("/Rails/Curve")->getComponent<::Test>();
  ASSERT_NE(setUp.copy(), nullptr);
  EXPECT_EQ(setUp.copy()->gameObject()->parent(), at("/Rails"));
  EXPECT_EQ(at("/Rails")->children().size(), 2u);  // the copy did not split again

  // The expected points come from a twin that no script has touched, as the curve itself is
  // already split by now.
  std::vector<glm::vec3> half = at("/Reference")->getComponent<hs::Spline>()->slice(0.0f, 0.5f);
  ASSERT_EQ(half.size(), 3u);  // start, the control point at 0.25, the point at 0.5
  // The first half is shared out: the original keeps half[0] and half[1], the copy begins with
  // half[1] and half[2], so the two pieces meet at half[1].
  for (int i = 0; i <= 1; ++i) EXPECT_EQ(spline.controlPoint(i), half[i]);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(setUp.copy()->controlPoint(i - 1), half[i]);
  EXPECT_EQ(spline.controlPoint(4), glm::vec3(0, 0, 20));  // the rest stays
}

TEST_F(EffectsTest, TheFollowerStartsByArcLengthAndMovesOn) {
  // Control points bunched at the start: half the parameter covers only 2 of the 10 units.
  json points = {{0, 0, 0}, {2, 0, 0}, {10, 0, 0}};
  site(json::array(
      {object("Path", "Untagged", {0, 0, 0},
              {{{"type", "Spline"}, {"controlPoints", points}}, {{"type", "SplineReparam"}, {"spline", "/Path"}}}),
       object("Arrow", "Untagged", {0, 5, 0},
              {{{"type", "SplineFollower"}, {"spline", "/Path"}, {"speed", 1.0}, {"loop", false}, {"orient", false}}}),
       object("SetUp", "Untagged", {0, 0, 0},
              {{{"type", "Test2"}, {"m_reparam", "/Path"}, {"m_splineFollow", "/Arrow"}}})}));
  auto& follower = *at("/Arrow")->getComponent<hs::SplineFollower>();
  // Read without any further steps, so x still shows where the set-up put the arrow.
  float x = at("/Arrow")->transform().position().x;
  EXPECT_GE(x, 3.4f - 1e-3f);  // 3.4 units along, and one step of its own since
  EXPECT_LT(x, 3.45f);
  // The arrow was built at y = 5, so a height of 0 proves that it was put onto the path.
  EXPECT_NEAR(at("/Arrow")->transform().position().y, 0.0f, 1e-4f);
  EXPECT_LT(follower.offset, 0.7f);
  // The parameter reaches 0.5 at x = 2, and 3.4 lies beyond that. Taking 3.4 of 10 units directly
  // as a parameter of 0.34 would leave the arrow short of x = 2.
  EXPECT_GT(follower.offset, 0.5f);
  seconds(1.0);
  // At speed 1, one second adds one unit of length, although the control points are unevenly
  // spaced.
  EXPECT_NEAR(at("/Arrow")->transform().position().x, x + 1.0f, 0.02f);
  seconds(10.0);
  EXPECT_NEAR(at("/Arrow")->transform().position().x, 10.0f, 1e-3f);  // no loop: it stops at the end
}

}  // namespace
