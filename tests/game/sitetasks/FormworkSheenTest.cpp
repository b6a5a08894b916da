// The slab formwork of second mode, level 5 shows its poured sheen only while
// concrete pours into it: not while the truck drives there (its rebar is no
// marker), and through the pour from the truck's chute. The autopilot plays
// the level with the player's controls; every frame is watched.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/autoplay/AutoplayRun.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

class FormworkSheenTest : public MissionFixture {};

TEST_F(FormworkSheenTest, TheSheenShowsOnlyWhileTheConcretePours) {
  AutoplayRun run({"SecondMode", 5, 1, false}, nullptr);
  ASSERT_TRUE(run.begin()) << run.error();
  const float dt = 1.0f / 60.0f;
  int pouring = 0, sheenBefore = 0, sheenWhilePouring = 0, sheenAfter = 0;
  for (int frame = 0; frame < 60 * 420 && !run.over(); ++frame) {
    run.beforeFrame(dt);
    hs::Engine::get().tick(dt);
    hs::GameObject* sheen = at("/Level5/SiteTasks/Slab/Sheen");
    hs::GameObject* pour = at("/Level5/StartObject/VehicleSlot/Standard/FitConcrete/Pour");
    ASSERT_NE(sheen, nullptr);
    bool pours = pour && pour->activeInHierarchy();
    pouring += pours;
    if (sheen->activeSelf()) (pours ? sheenWhilePouring : pouring == 0 ? sheenBefore : sheenAfter) += 1;
  }
  ASSERT_TRUE(run.completed()) << run.result().dump();
  EXPECT_GT(pouring, 60) << "the chute pours for a while";
  EXPECT_GT(sheenWhilePouring, pouring / 2) << "the sheen shows through the pour";
  EXPECT_EQ(sheenBefore, 0) << "not before it";
  EXPECT_LE(sheenAfter, 2) << "and gone with it (a step behind at most)";
}

}  // namespace
