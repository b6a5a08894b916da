// A map camera drawing the site into a picture that a UI image shows.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/platform/Application.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

// Green ground, a red block 10 m east and a blue one 10 m north of the
// origin; the screen camera looks up into the sky, the map camera (of a
// higher depth) straight down onto the origin.
json site() {
  return json::parse(R"({"objects": [
    {"name": "Sun", "rotation": [60, 30, 0]},
    {"name": "Cam", "position": [0, 2, 0], "rotation": [-80, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "MapCam", "position": [0, 50, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera", "depth": 5, "orthographicSize": 20, "targetTexture": "SiteMap", "targetSize": 128}]},
    {"name": "Ground", "position": [0, -0.5, 0], "mesh": {"shape": "box", "size": [200, 1, 200], "color": [0.3, 0.7, 0.3, 1]}},
    {"name": "East", "position": [10, 0.5, 0], "mesh": {"shape": "box", "size": [6, 1, 6], "color": [0.9, 0.1, 0.1, 1]}},
    {"name": "North", "position": [0, 0.5, 10], "mesh": {"shape": "box", "size": [6, 1, 6], "color": [0.1, 0.1, 0.9, 1]}},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720]}],
     "children": [{"name": "Map", "components": [
       {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [300, 300]},
       {"type": "Image", "sprite": "SiteMap", "color": [1, 1, 1, 1]}]}]}
  ]})");
}

class CameraPictureTest : public hs::test::RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (HasFatalFailure()) return;
    loadJson("Site", site());
    frames(1);
  }
};

TEST_F(CameraPictureTest, TheMapCameraFillsItsImageNorthUpAndNeverTakesTheScreen) {
  EXPECT_EQ(hs::Camera::main(), at("/Cam")->getComponent<hs::Camera>()) << "a picture camera is never the screen's";
  hs::Picture p = stage.draw();
  hs::Rect map = stage.rectOf("/Canvas/Map");
  glm::vec2 c = map.center(), quarter = map.size() * 0.25f;  // 10 m of the map's 40
  auto px = [&](glm::vec2 at) { return p.at(static_cast<int>(at.x), static_cast<int>(at.y)); };
  glm::ivec3 centre = px(c), east = px(c + glm::vec2(quarter.x, 0)), north = px(c - glm::vec2(0, quarter.y));
  glm::ivec3 west = px(c - glm::vec2(quarter.x, 0)), south = px(c + glm::vec2(0, quarter.y));
  EXPECT_GT(centre.g, centre.r + 25);
  EXPECT_GT(east.r, east.g + 60) << "east is to the right";
  EXPECT_GT(north.b, north.g + 60) << "north is up";
  for (glm::ivec3 ground : {west, south}) EXPECT_GT(ground.g, ground.r + 25);
  // The screen around the map shows the sky the screen camera looks at.
  glm::ivec3 sky = p.at(40, 40);
  EXPECT_GT(sky.b, sky.r + 25);

  // Without its camera the image draws its plain colour.
  at("/MapCam")->setActive(false);
  p = stage.draw();
  glm::ivec3 plain = px(c + glm::vec2(quarter.x, 0));
  EXPECT_GT(plain.r, 230);
  EXPECT_GT(plain.g, 230);
}

}  // namespace
