/*
 * Checks that a track's texture offset is worked out anew from the game time and the vehicle's
 * present speed, not added up frame by frame. A tracked dozer carries the track as its child, and
 * the track's handler points back at the dozer. One run goes through standing, driving and
 * braking, and each phase goes on from the state the last one left.
 */
#include "engine/anim/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/machines/ChainHandler.h"
#include "tests/support/EngineFixture.h"

namespace {

using nlohmann::json;

class ChainHandlerTest : public hs::test::EngineFixture {};

TEST_F(ChainHandlerTest, TrackTextureScrollsWithTheSpeedFromScratchEveryFrame) {
  json ground = {{"name", "Ground"},
                 {"position", {0, -0.5, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}};
  json track = {{"name", "Track"},
                {"mesh", {{"shape", "box"}, {"size", {0.5, 0.8, 4}}, {"material", {{"texture", "stripes"}}}}},
                {"components", {{{"type", "ChainHandler"}, {"cantroller", "/Dozer"}, {"scrollSpeedmove", 0.5}}}}};
  json dozer = {{"name", "Dozer"},
                {"position", {0, 0.05, 0}},
                {"components",
                 {{{"type", "Rigidbody"}, {"mass", 5000}},
                  {{"type", "BoxCollider"}, {"size", {2, 1, 3}}, {"center", {0, 0.8, 0}}},
                  {{"type", "VehicleController"},
                   {"tracked", true},
                   {"wheelRadius", 0.35},
                   {"motorForce", 40000},
                   {"wheelPositions", {{-1, 0.35, 1}, {1, 0.35, 1}, {-1, 0.35, -1}, {1, 0.35, -1}}}}}},
                {"children", {track}}};
  loadJson("S", {{"objects", {ground, dozer}}});
  auto* mesh = at("/Dozer/Track")->getComponent<hs::MeshRenderer>();
  auto* drive = at("/Dozer")->getComponent<hs::VehicleController>();
  auto offset = [&] { return mesh->textureOffset("_MainTex").x; };
  // The 0.5 is the layout's scrollSpeedmove. At 4 s and a speed of 6 the offset would be 4 * 6 *
  // 0.5 = 12.
  auto expected = [&] { return static_cast<float>(hs::Time::time()) * drive->speed() * 0.5f; };
  step(1.0);
  EXPECT_NEAR(offset(), expected(), 1e-4f);
  EXPECT_LT(offset(), 0.2f) << "standing, the track barely moves";
  hs::Input::pressKey("Up");
  step(3.0);
  float driving = offset();
  EXPECT_GT(driving, 10.0f);
  EXPECT_NEAR(driving, expected(), 1e-3f);
  hs::Input::releaseKey("Up");
  hs::Input::pressKey("Space");
  step(4.0);
  EXPECT_NEAR(offset(), expected(), 1e-3f);
  // The time has about doubled since `driving` was read, so the speed must have dropped below a
  // twentieth. A running sum could not shrink like this.
  EXPECT_LT(offset(), driving / 10.0f) << "the offset follows the speed at once, not the distance run";
}

}  // namespace
