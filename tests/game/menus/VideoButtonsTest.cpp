#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

// Each video button of the menus asks for its own reward code, stored in the
// dispatcher's Data_GP.AdType when the ads layer is part of the build.
class VideoButtonsTest : public MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    const hs::TypeInfo* data = hs::TypeRegistry::find("Data_GP");
    adType_ = data ? data->staticValue("AdType") : nullptr;
    if (!adType_) GTEST_SKIP() << "the ads layer is not in this build";
  }
  int codeAfter(const std::string& button) {
    adType_->set(0);
    EXPECT_TRUE(click(button)) << button;
    return adType_->get().get<int>();
  }

private:
  const hs::StaticInfo* adType_ = nullptr;
};

TEST_F(VideoButtonsTest, TheMainMenusVideosAskForCodesTwoSeventeenAndEighteen) {
  load("MainMenu");
  EXPECT_EQ(codeAfter("/Canvas/TopBar/FreeCash"), 2);
  EXPECT_EQ(codeAfter("/Canvas/Menu/FreeVehicle"), 17);
  click("/Canvas/DailyRewardPopup/Panel/ClaimButton");  // doubling needs a claim of this visit
  EXPECT_EQ(codeAfter("/Canvas/DailyRewardPopup/Panel/DoubleButton"), 18);
}

TEST_F(VideoButtonsTest, TheSelectionsVideosAskForCodesFourteenNineteenAndTwenty) {
  load("LevelSelection");
  click("/Canvas/ModePanel/Cards/Mode2/Card");  // a locked mode shows its lock and video
  EXPECT_EQ(codeAfter("/Canvas/ModePanel/SecondModeLock/Unlock"), 19);
  click("/Canvas/ModePanel/Cards/Mode3/Card");
  EXPECT_EQ(codeAfter("/Canvas/ModePanel/ThirdModeLock/Unlock"), 20);
  openGrid();
  EXPECT_EQ(codeAfter("/Canvas/LevelGrid/Scroll/Row/Slot2/2/VideoLock"), 14);
  EXPECT_EQ(ChoicemodeSelection::instance->tempVideoLevelNo, 1);
}

TEST_F(VideoButtonsTest, TheGaragesVideosAskForCodeFive) {
  openGrid();
  click("/Canvas/LevelGrid/Play");
  EXPECT_EQ(codeAfter("/Canvas/Garage/Garage_UI/TopBar/FreeCash"), 5);
  click("/Canvas/Garage/Garage_UI/Pro/BuyButton");  // no cash: the notice offers the video
  EXPECT_EQ(codeAfter("/Canvas/Garage/NotEnoughCashDialog/Panel/Video"), 5);
}

}  // namespace
