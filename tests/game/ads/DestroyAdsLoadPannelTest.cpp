/*
 * Checks that the loading overlay starts its short countdown when it is switched on, not when its
 * scene loads, and then removes only itself. A full second passes while it is inactive; after
 * activation it is still there at 0.25 seconds and gone at 0.35.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

class DestroyAdsLoadPannelTest : public hs::test::EngineFixture {};

TEST_F(DestroyAdsLoadPannelTest, TheOverlayRemovesItselfAShortWhileAfterItIsSwitchedOn) {
  loadJson("Menu", hs::Json::parse(R"({"objects": [{"name": "Panel", "children": [
      {"name": "AdLoading", "active": false, "components": [{"type": "DestroyAdsLoadPannel"}]}]}]})"));
  step(1.0);
  ASSERT_NE(at("/Panel/AdLoading"), nullptr);  // waits until it is shown
  at("/Panel/AdLoading")->setActive(true);
  step(0.25);
  EXPECT_NE(at("/Panel/AdLoading"), nullptr);
  step(0.1);
  EXPECT_EQ(at("/Panel/AdLoading"), nullptr);
  EXPECT_NE(at("/Panel"), nullptr);
}

}  // namespace
