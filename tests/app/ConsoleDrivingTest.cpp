#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

TEST(ConsoleDriving, DriveWorkTheArmAndCompleteFromTheConsole) {
  auto a =
      hs::test::runGameScript(hs::test::readScript("drive_work_complete.txt"), hs::test::freshDataFolder("driving"));
  ASSERT_EQ(a.size(), 18u);
  for (const auto& j : a) ASSERT_FALSE(j.contains("error")) << j.dump();
  const auto& parked = a[5];
  const auto& driven = a[12];
  // The crane starts facing south down its container lane: forward is -z.
  EXPECT_LT(driven["position"][2].get<double>() - parked["position"][2].get<double>(), -5.0);
  double armBefore = a[6]["value"]["localEuler"][0].get<double>();
  double armAfter = a[13]["value"]["localEuler"][0].get<double>();
  EXPECT_NEAR(armBefore - armAfter, 18.0, 1.0);  // 18 degrees a second
  EXPECT_TRUE(a[16]["kinematic"].get<bool>());
  EXPECT_EQ(a[16]["position"], a[12]["position"]);
  EXPECT_EQ(a[17]["value"], true);
}

// The mission screen's CAM button and its C key both switch the driving camera's view.
TEST(ConsoleDriving, TheCamButtonAndTheCKeySwitchTheView) {
  auto a = hs::test::runGameScript(
      "setpref int FirstModeC_LevelChoice 3\nload GamePlay\nstep 6\n"
      "click /Canvas/ObjectiveDialog/Panel/OkButton\nstep 1\nvehicle\n"
      "click /Canvas/Controls/CamBtn\nframes 1\nvehicle\n"
      "key C\nframes 1\nvehicle\n",
      hs::test::freshDataFolder("camera-views"));
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a[5]["cameraView"], "follow");
  EXPECT_EQ(a[6]["clicked"], true);
  EXPECT_EQ(a[8]["cameraView"], "work");
  EXPECT_EQ(a[11]["cameraView"], "follow");
}

}  // namespace
