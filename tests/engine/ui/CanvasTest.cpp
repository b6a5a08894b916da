/*
 * Checks the canvas scale factor for several screen sizes and blend weights, including an empty
 * screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeightRatiosInLogSpace) {
  loadJson("S", {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}}}});
  Canvas& canvas = *at("/Canvas")->getComponent<Canvas>();
  // For 2400x1080 the ratios to 1280x720 are 1.875 and 1.5. Match 0 takes the first, 1 the second,
  // and 0.5 gives sqrt(1.875 * 1.5) = 1.67705. For 2560x360, 2 and 0.5 cancel to 1.
  struct Case {
    float match;
    glm::vec2 screen;
    float expected;
  } cases[] = {
      {0.5f, {1280, 720}, 1.0f},    {0.5f, {2560, 1440}, 2.0f}, {0.5f, {2400, 1080}, 1.6770510f},
      {0.0f, {2400, 1080}, 1.875f}, {1.0f, {2400, 1080}, 1.5f}, {0.5f, {2560, 360}, 1.0f},
      {0.5f, {0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.match << " " << c.screen.x << "x" << c.screen.y);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(c.screen), c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace hs::test
