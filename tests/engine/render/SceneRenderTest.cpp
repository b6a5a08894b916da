// The 3D world drawn through the main camera, checked on the rendered picture.
#include <gtest/gtest.h>

#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderQuality.h"
#include "engine/services/Outline.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using hs::test::brightness;
using nlohmann::json;

// A camera 3 m up looking along +z over a green field, a red slab floating
// 2 m above the origin, a blue post off to the right, the sun straight overhead.
json yard() {
  return json::parse(R"({"objects": [
    {"name": "Sun", "rotation": [90, 0, 0]},
    {"name": "Cam", "position": [0, 3, -10], "rotation": [10, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Ground", "position": [0, -0.5, 0],
     "mesh": {"shape": "box", "size": [200, 1, 200], "color": [0.3, 0.7, 0.3, 1]}},
    {"name": "Slab", "position": [0, 2, 0], "mesh": {"shape": "box", "size": [2, 0.5, 2], "color": [0.8, 0.2, 0.2, 1]}},
    {"name": "Post", "position": [3, 1, 0], "mesh": {"shape": "cylinder", "size": [0.8, 2, 0.8], "color": [0.1, 0.2, 0.9, 1]}}
  ]})");
}

class SceneRenderTest : public hs::test::RenderFixture {
protected:
  // A fatal failure in the base SetUp only returns from that function, so it is checked here
  // before anything is loaded.
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    loadJson("Yard", yard());
    frames(1);
  }
  // Dereferences both lookups unchecked: the path must name a loaded object that has a
  // MeshRenderer.
  hs::MeshRenderer& mesh(const std::string& path) { return *at(path)->getComponent<hs::MeshRenderer>(); }
};

// The camera pitches 10 degrees down, so the horizon lies above the middle row. Row 8 of 720 is
// then sky and row 712 is ground in front of the slab, at the left, middle and right of the
// picture.
TEST_F(SceneRenderTest, SkyAboveGroundBelowAndThePictureIsNotBlank) {
  hs::Picture p = stage.draw();
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  EXPECT_GT(hs::test::distinctColours(p), 50);
  for (int x : {40, 640, 1240}) {
    glm::ivec3 sky = p.at(x, 8), ground = p.at(x, 712);
    EXPECT_GT(sky.b, sky.r + 25) << "sky at x " << x;
    EXPECT_GT(ground.g, ground.r + 25) << "ground at x " << x;
    EXPECT_GT(ground.g, ground.b + 25) << "ground at x " << x;
  }
}

TEST_F(SceneRenderTest, ObjectsAppearWhereTheCameraSeesThemAndRightIsRight) {
  hs::Picture p = stage.draw();
  glm::vec2 post = stage.pixelOf({3, 1, 0});
  EXPECT_GT(post.x, 640.0f);  // +x is to the camera's right: nothing is mirrored
  glm::ivec3 c = p.at(static_cast<int>(post.x), static_cast<int>(post.y));
  EXPECT_GT(c.b, c.r + 40) << "the blue post is drawn at its projected position";
  // The slab is 2 m deep around z = 0 and the camera stands at z = -10, so z = -1 is the face
  // turned towards it.
  glm::ivec3 slab = pixelAt(p, {0, 2.0f, -1.0f});
  EXPECT_GT(slab.r, slab.g + 40) << "the red slab's near face";
}

TEST_F(SceneRenderTest, TheSunCastsAShadowExceptAtTheLowestQuality) {
  hs::Picture p = stage.draw();
  EXPECT_EQ(stage.renderer->stats().shadowMapSize, hs::RenderQuality::forLevel(3).shadowMapSize);
  EXPECT_GT(stage.renderer->stats().shadowMapSize, 0);
  // With the sun straight down, the 2 m slab shades x and z from -1 to 1, so the origin is in
  // shadow and x = -5 is clear of both slab and post. The camera still sees the origin: its sight
  // line passes 0.3 m up under the slab's front edge, whose underside is at 1.75 m.
  int shaded = brightness(pixelAt(p, {0, 0, 0})), lit = brightness(pixelAt(p, {-5, 0, 0}));
  EXPECT_LT(shaded, lit * 0.75) << "ground under the slab " << shaded << ", in the open " << lit;

  hs::Application::setQualityLevel(0);
  p = stage.draw();
  EXPECT_EQ(stage.renderer->stats().shadowMapSize, 0);
  EXPECT_EQ(stage.renderer->stats().sceneSize, glm::ivec2(640, 360));  // a quarter of the pixels
  EXPECT_EQ(p.width, 1280);                                            // still shown at the window's size
  shaded = brightness(pixelAt(p, {0, 0, 0}));
  lit = brightness(pixelAt(p, {-5, 0, 0}));
  // Without a shadow map both spots are the same open ground. At a brightness of 100 they may
  // differ by 8, far less than the quarter demanded above.
  EXPECT_NEAR(shaded, lit, lit * 0.08);
}

TEST_F(SceneRenderTest, ANarrowerFieldOfViewMagnifies) {
  // Counts the reddish pixels along the row through the near face's centre. pixelOf answers for
  // the last frame drawn, so a picture has to be measured before the next draw.
  auto slabWidth = [&](const hs::Picture& p) {
    glm::vec2 c = stage.pixelOf({0, 2.0f, -1.0f});
    int width = 0;
    for (int x = 0; x < p.width; ++x) {
      glm::ivec3 px = p.at(x, static_cast<int>(c.y));
      if (px.r > px.g + 40 && px.r > px.b + 40) ++width;
    }
    return width;
  };
  int wide = slabWidth(stage.draw());
  at("/Cam")->getComponent<hs::Camera>()->fieldOfView = 30.0f;
  int narrow = slabWidth(stage.draw());
  // Keeps the ratio below meaningful: with a width of 0, a single red pixel in the second picture
  // would pass it.
  ASSERT_GT(wide, 20);
  EXPECT_GT(narrow, wide * 1.8);  // tan(30) / tan(15) is about 2.15
}

TEST_F(SceneRenderTest, TheMainTextureOffsetScrollsTheTexture) {
  // Looking straight down on a checkered floor with 2 m squares, nothing in between.
  at("/Slab")->setActive(false);
  at("/Post")->setActive(false);
  at("/Cam")->transform().localPosition = {0, 10, 0};
  at("/Cam")->transform().setLocalEulerAngles({90, 0, 0});
  hs::MeshRenderer& ground = mesh("/Ground");
  ground.material.color = {1, 1, 1, 1};
  ground.material.texture = "checker";
  // At this scale a 2 m square is an eighth of a texture repeat, which is why an offset of 0.125
  // below moves the pattern by one square. Another scale changes the size of the squares, and the
  // sample points 2 m apart would have to follow.
  ground.material.mainTextureScale = {0.25f, 0.25f};
  hs::Picture before = stage.draw();
  glm::ivec3 a = pixelAt(before, {5, 0, 5}), b = pixelAt(before, {7, 0, 5});
  // The swap can only be seen if the squares differ by clearly more than the tolerance of 8 used
  // below; otherwise a texture that never moved would pass.
  EXPECT_GT(std::abs(brightness(a) - brightness(b)), 40) << "neighbouring squares differ";
  // One square along: the colours under the two points swap.
  ground.setTextureOffset("_MainTex", {0.125f, 0.0f});
  hs::Picture after = stage.draw();
  EXPECT_NEAR(brightness(pixelAt(after, {5, 0, 5})), brightness(b), 8);
  EXPECT_NEAR(brightness(pixelAt(after, {7, 0, 5})), brightness(a), 8);
}

TEST_F(SceneRenderTest, InactiveObjectsAndEveryPrimitiveShape) {
  hs::MeshRenderer& post = mesh("/Post");
  // Drawn only so that pixelOf has a frame to answer for. The camera stays put, so the one pixel
  // serves for all the shapes.
  stage.draw();
  glm::vec2 at = stage.pixelOf({3, 1, 0});
  for (const char* shape : {"box", "sphere", "cylinder", "capsule", "cone"}) {
    post.shape = shape;
    glm::ivec3 c = stage.draw().at(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(c.b, c.r + 40) << shape << " drawn at its place";
  }
  // The local `at` hides the fixture's at(), hence the this->.
  this->at("/Post")->setActive(false);
  glm::ivec3 c = stage.draw().at(static_cast<int>(at.x), static_cast<int>(at.y));
  // The sight line falls 2 m over the 10 m to the post's centre, so with the post gone it meets
  // the ground 5 m further on. That is green with equal red and blue, whereas sky there could be
  // blue enough to confuse the check.
  EXPECT_LT(c.b, c.r + 40) << "an inactive object is not drawn";
}

TEST_F(SceneRenderTest, ParticlesAreDrawnAndTheCheapLevelsDrawAShare) {
  // No speed, no gravity and a life of 100 s keep the burst of 120 in one place, and with an
  // emission rate of 0 nothing adds to it. The scene has no camera of its own and is seen through
  // the yard's.
  loadJson("Sparks", json::parse(R"({"objects": [{"name": "Sparks", "position": [-3, 1.5, 0], "components": [
    {"type": "ParticleSystem", "burst": 120, "emissionRate": 0, "loop": false, "duration": 0.01, "startLifetime": 100,
     "startSpeed": 0, "startSize": 0.6, "startColor": [1, 0.1, 0.1, 1], "gravity": 0, "maxParticles": 120}]}]})"));
  frames(1);
  ASSERT_EQ(at("/Sparks")->getComponent<hs::ParticleSystem>()->particleCount(), 120);
  hs::Picture p = stage.draw();
  EXPECT_EQ(stage.renderer->stats().particles, 120);
  glm::ivec3 c = pixelAt(p, {-3, 1.5f, 0});
  EXPECT_GT(c.r, c.g + 80) << "a red puff where the particles are";
  hs::Application::setQualityLevel(0);
  stage.draw();
  // A quarter of the 120. None has had time to die, so the drop comes from the quality level.
  EXPECT_EQ(stage.renderer->stats().particles, 30);
}

TEST_F(SceneRenderTest, AnOutlineRingsItsObjectAtItsWidth) {
  // Walks left from the post's centre while the pixels are blue, then counts the magenta ones
  // among the next 20. Looking at 20 lets a ring that is too wide exceed the limit of 10 instead
  // of being cut off at it. Blended edge pixels can miss the strict colour test, so 5 already
  // passes for a width of 8.
  auto magentaLeftOfPost = [&](const hs::Picture& p) {
    glm::vec2 centre = stage.pixelOf({3, 1, 0});
    int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    while (x > 0 && p.at(x, y).b > p.at(x, y).r + 40) --x;  // to the post's left edge
    int band = 0;
    for (int i = 0; i < 20; ++i) {
      glm::ivec3 c = p.at(x - i, y);
      band += c.r > 200 && c.b > 200 && c.g < 60;
    }
    return band;
  };
  stage.draw();
  hs::Outline* outline = at("/Post")->addComponent<hs::Outline>();
  outline->outlineColor = {1, 0, 1, 1};
  outline->setWidth(8.0f);
  hs::Picture ringed = stage.draw();
  EXPECT_EQ(stage.renderer->stats().outlined, 1);
  EXPECT_GE(magentaLeftOfPost(ringed), 5);
  EXPECT_LE(magentaLeftOfPost(ringed), 10) << "about 8 pixels wide at 720 lines";
  outline->setWidth(0.0f);
  // The draw is an argument, so it finishes before the lambda asks pixelOf for the centre.
  EXPECT_EQ(magentaLeftOfPost(stage.draw()), 0);
}

}  // namespace
