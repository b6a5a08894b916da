// How a building site reads on screen: the ground running on to the horizon,
// outline bands around markers, small particles. Checked on rendered pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/services/Outline.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

class SiteLookTest : public hs::test::RenderFixture {
protected:
  // A 120 m dirt ground under a camera `height` up at z = -10, pitched down `pitch` degrees.
  void site(float height, float pitch, json extra = json::array()) {
    json objects = {{{"name", "Cam"},
                     {"position", {0, height, -10}},
                     {"rotation", {pitch, 0, 0}},
                     {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}},
                    {{"name", "Ground"},
                     {"position", {0, -0.5, 0}},
                     {"mesh",
                      {{"shape", "box"},
                       {"size", {120, 1, 120}},
                       {"material", {{"color", {0.55, 0.5, 0.42, 1}}, {"texture", "dirt"}}}}}}};
    for (auto& o : extra) objects.push_back(o);
    loadJson("Site", {{"objects", objects}});
    frames(1);
  }
  // The mean colour of the pixels within `r` of where `world` is drawn.
  glm::vec3 meanAround(const hs::Picture& p, glm::vec3 world, int r = 4) {
    glm::vec2 c = stage.pixelOf(world);
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx, ++n) sum += glm::vec3(p.at(int(c.x) + dx, int(c.y) + dy));
    return sum / float(n);
  }
  static bool magenta(glm::ivec3 c) { return c.r > 200 && c.b > 200 && c.g < 80; }
};

// The level's ground ends 60 m ahead; past it the picture must carry on as
// ground fading into the haze, not show a step to a flat band.
TEST_F(SiteLookTest, TheGroundCarriesOnPastItsEdgeToTheHorizon) {
  site(3.0f, 4.0f);
  hs::Picture p = stage.draw();
  glm::vec3 before = meanAround(p, {0, 0, 56}), after = meanAround(p, {0, 0, 66});
  EXPECT_LT(glm::length(after - before), 14.0f) << "no seam where the slab ends";
  // Up at the horizon the far ground and the sky meet in the same haze.
  glm::vec2 horizon = stage.pixelOf({0, 3, 1e5f});
  glm::ivec3 below = p.at(320, int(horizon.y) + 3), above = p.at(320, int(horizon.y) - 3);
  EXPECT_LT(glm::length(glm::vec3(below - above)), 12.0f);
  glm::ivec3 sky = p.at(320, 4), haze = p.at(320, int(horizon.y) - 12);
  EXPECT_GT(sky.b - sky.r, haze.b - haze.r + 15) << "higher up the sky turns blue";
}

// A 5 cm spark 30 m away is a fraction of a pixel; it must still show as a spot.
TEST_F(SiteLookTest, ASmallFarSparkStillCoversAFewPixels) {
  site(3.0f, 4.0f, json::parse(R"([{"name": "Spark", "position": [0, 2, 30], "components": [
    {"type": "ParticleSystem", "burst": 1, "emissionRate": 0, "loop": false, "duration": 0.01, "startLifetime": 100,
     "startSpeed": 0, "startSize": 0.05, "startColor": [0.1, 1, 0.1, 1], "gravity": 0, "maxParticles": 1}]}])"));
  frames(1);
  hs::Picture p = stage.draw();
  ASSERT_EQ(stage.renderer->stats().particles, 1);
  glm::vec2 c = stage.pixelOf({0, 2, 30});
  int green = 0;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) {
      glm::ivec3 px = p.at(int(c.x) + dx, int(c.y) + dy);
      green += px.g > px.r + 60 && px.g > px.b + 60;
    }
  EXPECT_GE(green, 9);
  EXPECT_LE(green, 60) << "a spot, not a blob";
}

// The level's pick-up marker (an orange ring with a pulsing outline) as it
// comes from its prefab: at its widest the band must stand out from the ring.
TEST_F(SiteLookTest, TheMarkersOutlineStandsOutFromItsRing) {
  site(3.0f, 20.0f, json::parse(R"([{"name": "Marker", "prefab": "prefabs/site/OutlineMarker"}])"));
  step(1.0);  // the pulse is widest at odd seconds
  hs::Picture p = stage.draw();
  glm::vec3 ringAt = at("/Marker/Ring")->transform().position();
  glm::vec2 middle = stage.pixelOf(ringAt);
  glm::ivec3 ring = p.at(int(middle.x), int(middle.y));
  int x = int(middle.x), y = int(middle.y);
  while (y > 0 && glm::length(glm::vec3(p.at(x, y) - ring)) < 40.0f) --y;  // up to the ring's far rim
  glm::ivec3 ground = p.at(x, y - 20);
  auto apart = [](glm::ivec3 a, glm::ivec3 b) { return glm::length(glm::vec3(a - b)); };
  int band = 0;
  for (int i = 0; i < 8; ++i) band += apart(p.at(x, y - i), ring) > 100.0f && apart(p.at(x, y - i), ground) > 60.0f;
  EXPECT_GE(band, 3) << "a band of about 4 pixels that reads against both the ring and the ground";
}

struct RingCase {
  const char* name;
  const char* shape;
  glm::vec3 size;
  glm::vec3 position;
  int quality = 3;  // 1 draws the world into a smaller target first
};

class OutlineRingTest : public SiteLookTest, public testing::WithParamInterface<RingCase> {};

// Walks out from the object's middle along 24 directions: each must cross a
// band of the outline colour. Straight across (left, right, up, down) the
// band is about as wide as asked for.
TEST_P(OutlineRingTest, TheBandIsUnbrokenAllRound) {
  const RingCase& c = GetParam();
  hs::Application::setQualityLevel(c.quality);
  site(
      3.0f, 20.0f,
      json::array(
          {{{"name", "Marked"},
            {"position", {c.position.x, c.position.y, c.position.z}},
            {"mesh", {{"shape", c.shape}, {"size", {c.size.x, c.size.y, c.size.z}}, {"color", {0.2, 0.6, 0.9, 1}}}}}}));
  hs::Outline* outline = at("/Marked")->addComponent<hs::Outline>();
  outline->outlineColor = {1, 0, 1, 1};
  outline->setWidth(3.0f);
  hs::Picture p = stage.draw();
  glm::vec2 middle = stage.pixelOf(c.position);
  EXPECT_FALSE(magenta(p.at(int(middle.x), int(middle.y)))) << "the band stays round the object, not over it";
  for (int i = 0; i < 24; ++i) {
    float a = 2.0f * 3.14159265f * float(i) / 24.0f;
    glm::vec2 dir(std::cos(a), std::sin(a));
    int widest = 0, run = 0;
    for (int step = 0; step < 300; ++step) {
      glm::vec2 q = middle + dir * float(step);
      run = magenta(p.at(int(q.x), int(q.y))) ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    EXPECT_GE(widest, 2) << "a gap in the band at " << i * 15 << " degrees";
    if (i % 6 == 0) {
      EXPECT_LE(widest, 6) << "too wide at " << i * 15 << " degrees";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Markers, OutlineRingTest,
                         testing::Values(RingCase{"FloatingDisc", "cylinder", {1.6f, 0.06f, 1.6f}, {0, 1.2f, 0}},
                                         RingCase{"CrateOnTheGround", "box", {1, 1, 1}, {0, 0.5f, 0}},
                                         RingCase{"BarOnTheGround", "box", {2.5f, 0.15f, 0.15f}, {0, 0.075f, 0}},
                                         RingCase{"Ball", "sphere", {1, 1, 1}, {0, 1, 0}},
                                         RingCase{"CrateDrawnSmaller", "box", {1, 1, 1}, {0, 0.5f, 0}, 1}),
                         [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

}  // namespace
