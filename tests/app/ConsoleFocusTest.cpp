#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

// Losing the window's focus pauses a mission in play; getting it back leaves
// the pause dialog up until the player resumes. In the briefing nothing pauses.
TEST(ConsoleFocus, LosingFocusPausesTheMissionInPlay) {
  auto a = hs::test::runGameScript(
      "setpref int FirstModeC_LevelChoice 1\nload GamePlay\nframes 1\n"
      "focus lost\ntimescale\nstep 6\nclick /Canvas/ObjectiveDialog/Panel/OkButton\nstep 1\n"
      "focus lost\ntimescale\nget /Canvas/PauseDialog\nfocus gained\nstep 1\ntimescale\n"
      "ad close\nclick /Canvas/PauseDialog/Panel/Resume\ntimescale\nfocus sideways\n",
      hs::test::freshDataFolder("focus"));
  ASSERT_EQ(a.size(), 18u);
  EXPECT_EQ(a[3]["focus"], "lost");
  EXPECT_EQ(a[4]["timescale"], 1.0) << "the briefing does not pause";
  EXPECT_EQ(a[9]["timescale"], 0.0);
  EXPECT_EQ(a[10]["activeInHierarchy"], true);
  EXPECT_EQ(a[13]["timescale"], 0.0) << "focus back: still paused";
  EXPECT_EQ(a[14]["as"], "close");  // the pause dialog's interstitial, closed before the player resumes
  EXPECT_EQ(a[16]["timescale"], 1.0);
  EXPECT_TRUE(a[17].contains("error"));
}

}  // namespace
