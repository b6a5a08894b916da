// The colour curves the lit passes show their light through.
#include <gtest/gtest.h>

#include "engine/render/ColourSpace.h"

namespace {

namespace colour = hs::colour;

TEST(ColourSpaceTest, TheSrgbCurveMatchesItsKnownPointsAndRoundTrips) {
  // Known values of the sRGB transfer function.
  struct Case {
    // The second pair is the joint of the curve's straight part and its power part: 0.04045 /
    // 12.92 = 0.0031308. A wrong threshold or slope in either direction shows there first.
    float srgb, linear;
  } cases[] = {{0.0f, 0.0f}, {0.04045f, 0.0031308f}, {0.5f, 0.214041f}, {0.735357f, 0.5f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(colour::toLinear(c.srgb), c.linear, 1e-4f) << c.srgb;
    EXPECT_NEAR(colour::toSrgb(c.linear), c.srgb, 1e-4f) << c.linear;
  }
  for (int byte = 0; byte <= 255; ++byte) {
    float s = static_cast<float>(byte) / 255.0f;
    // The error is measured in byte steps: 0.01 of a step is far below the 0.5 at which rounding
    // would land on a different byte.
    EXPECT_NEAR(colour::toSrgb(colour::toLinear(s)) * 255.0f, static_cast<float>(byte), 0.01f);
  }
}

TEST(ColourSpaceTest, TheFilmicCurveRisesRollsOffAndIsUndone) {
  EXPECT_EQ(colour::toneMap(0.0f), 0.0f);
  float previous = 0.0f;
  // The factor 1.3 spaces the samples evenly by ratio, 18 of them from 0.05 to just under 5, so
  // the dark end is covered as closely as the bright end. Each must exceed the one before,
  // starting from the 0 checked above.
  for (float x = 0.05f; x < 5.0f; x *= 1.3f) {
    float y = colour::toneMap(x);
    EXPECT_GT(y, previous) << x;
    EXPECT_LT(y, 1.0f) << x;
    previous = y;
  }
  EXPECT_LT(colour::toneMap(1.0f), 0.85f) << "a white card in full light is not yet white";
  EXPECT_GT(colour::toneMap(16.0f), 0.98f) << "highlights roll off to white";
  for (float y : {0.01f, 0.1f, 0.3f, 0.6f, 0.9f, 0.98f}) EXPECT_NEAR(colour::toneMap(colour::untoneMap(y)), y, 1e-4f);
}

TEST(ColourSpaceTest, TheRadianceForAColourShowsAsThatColour) {
  const glm::vec3 shown[] = {{0.53f, 0.72f, 0.9f}, {0.2f, 0.6f, 0.25f}, {0.05f, 0.05f, 0.06f}, {0.95f, 0.9f, 0.82f}};
  for (float exposure : {0.5f, 1.0f, 2.0f}) {
    for (glm::vec3 c : shown) {
      // The same exposure goes into both calls, because radianceFor has to cancel what display
      // will apply.
      glm::vec3 back = colour::display(colour::radianceFor(c, exposure), exposure);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c[i], 1e-3f) << "channel " << i << " at exposure " << exposure;
    }
  }
  // Twice the exposure needs half the light for the same look.
  glm::vec3 c{0.4f, 0.5f, 0.6f};
  glm::vec3 ratio = colour::radianceFor(c, 1.0f) / colour::radianceFor(c, 2.0f);
  EXPECT_NEAR(ratio.g, 2.0f, 1e-3f);
}

}  // namespace
