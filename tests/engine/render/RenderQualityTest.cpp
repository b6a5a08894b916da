/*
 * Checks the table of settings behind the quality levels 0 to 5. Neighbouring levels are compared
 * for order and the two ends for their fixed promises, so the values between can be tuned freely.
 * The last test ties the table to the level set on the application.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/RenderQuality.h"

namespace {

using hs::RenderQuality;

TEST(RenderQuality, EveryLevelUpSpendsAtLeastAsMuchAsTheOneBelow) {
  for (int level = 1; level <= 5; ++level) {
    RenderQuality lo = RenderQuality::forLevel(level - 1), hi = RenderQuality::forLevel(level);
    // Equal is allowed, as a step up may improve only some of the settings.
    EXPECT_GE(hi.shadowMapSize, lo.shadowMapSize) << level;
    EXPECT_GE(hi.shadowTaps, lo.shadowTaps) << level;
    EXPECT_GE(hi.shadowDistance, lo.shadowDistance) << level;
    EXPECT_GE(hi.renderScale, lo.renderScale) << level;
    EXPECT_GE(hi.particleFraction, lo.particleFraction) << level;
    // A scale of 0 would leave no picture at all.
    EXPECT_GT(hi.renderScale, 0.0f);
  }
  EXPECT_EQ(RenderQuality::forLevel(0).shadowMapSize, 0) << "the cheapest level has no shadow pass";
  EXPECT_LT(RenderQuality::forLevel(0).renderScale, 1.0f);
  EXPECT_EQ(RenderQuality::forLevel(5).renderScale, 1.0f);
}

TEST(RenderQuality, FollowsTheApplicationsLevelAndClampsStrayOnes) {
  hs::Application::setQualityLevel(1);
  EXPECT_EQ(RenderQuality::current().shadowMapSize, RenderQuality::forLevel(1).shadowMapSize);
  EXPECT_EQ(RenderQuality::forLevel(-3).renderScale, RenderQuality::forLevel(0).renderScale);
  EXPECT_EQ(RenderQuality::forLevel(99).shadowMapSize, RenderQuality::forLevel(5).shadowMapSize);
  // This test has no fixture to tidy up after it, so it puts back the level 3 that the render
  // tests run at.
  hs::Application::setQualityLevel(3);
}

}  // namespace
