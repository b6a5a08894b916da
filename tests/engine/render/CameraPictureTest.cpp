// A map camera drawing the site into a picture that a UI image shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/CameraPicture.h"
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

// Pixels of the map widget that differ by more than `tolerance` in a channel.
int changedPixels(const hs::Picture& a, const hs::Picture& b, hs::Rect map, int tolerance) {
  int changed = 0;
  for (int y = static_cast<int>(map.min().y) + 2; y < static_cast<int>(map.max().y) - 2; ++y)
    for (int x = static_cast<int>(map.min().x) + 2; x < static_cast<int>(map.max().x) - 2; ++x) {
      glm::ivec3 d = glm::abs(a.at(x, y) - b.at(x, y));
      if (std::max({d.r, d.g, d.b}) > tolerance) ++changed;
    }
  return changed;
}

TEST_F(CameraPictureTest, ARedrawBandByBandMatchesAWholeRedraw) {
  frames(1);
  for (int i = 0; i < hs::CameraPicture::kBands; ++i) stage.draw();
  hs::Picture banded = stage.draw();
  // A camera moved away and back draws the picture whole at once.
  at("/MapCam")->transform().setPosition({0.5f, 50.0f, 0.0f});
  stage.draw();
  at("/MapCam")->transform().setPosition({0.0f, 50.0f, 0.0f});
  hs::Picture whole = stage.draw();
  hs::Rect map = stage.rectOf("/Canvas/Map");
  int area = static_cast<int>(map.size().x * map.size().y);
  EXPECT_LT(changedPixels(banded, whole, map, 8), area / 200);
}

TEST_F(CameraPictureTest, WhatMovesShowsWithinABandCycleAndAMovedCameraAtOnce) {
  hs::Rect map = stage.rectOf("/Canvas/Map");
  glm::vec2 c = map.center(), quarter = map.size() * 0.25f;
  auto px = [&](const hs::Picture& p, glm::vec2 at) { return p.at(static_cast<int>(at.x), static_cast<int>(at.y)); };
  stage.draw();
  at("/East")->transform().setPosition({-10.0f, 0.5f, 0.0f});
  hs::Picture p;
  for (int i = 0; i < hs::CameraPicture::kBands; ++i) p = stage.draw();
  glm::ivec3 west = px(p, c - glm::vec2(quarter.x, 0)), east = px(p, c + glm::vec2(quarter.x, 0));
  EXPECT_GT(west.r, west.g + 60) << "the block shows where it went";
  EXPECT_GT(east.g, east.r + 25) << "and no longer where it was";

  // The camera 10 m west: the block, 10 m west of the middle, is now in the middle of the very next frame.
  at("/MapCam")->transform().setPosition({-10.0f, 50.0f, 0.0f});
  p = stage.draw();
  glm::ivec3 centre = px(p, c);
  EXPECT_GT(centre.r, centre.g + 60);
}

// Which rows each frame draws, for a run of looks through one picture.
TEST(CameraPictureBands, WholeWhenTheLookChangesElseEachBandInTurn) {
  using Look = hs::CameraPicture::Look;
  int camera = 0, other = 0;
  Look base{&camera, 1, glm::mat4(1.0f), 256};
  Look moved = base, newScene = base, otherCamera = base, resized = base;
  moved.viewProjection[3][0] = 0.5f;
  newScene.scene = 2;
  otherCamera.camera = &other;
  resized.side = 128;
  struct Case {
    const char* what;
    Look changed;
  };
  for (const Case& k : {Case{"moved", moved}, Case{"new scene", newScene}, Case{"other camera", otherCamera},
                        Case{"resized", resized}}) {
    SCOPED_TRACE(k.what);
    hs::CameraPicture picture;
    hs::RowBand first = picture.next(base);
    EXPECT_TRUE(first.whole(base.side));
    hs::RowBand a = picture.next(base), b = picture.next(base);
    EXPECT_FALSE(a.whole(base.side));
    EXPECT_EQ(b.first, a.first + a.count);
    hs::RowBand again = picture.next(k.changed);
    EXPECT_TRUE(again.whole(k.changed.side));
    EXPECT_EQ(picture.next(k.changed).first, 0) << "the bands start over after a whole redraw";
  }
}

// Over one cycle the bands cover every row once, whatever the side.
TEST(CameraPictureBands, OneCycleCoversEveryRowOnce) {
  int camera = 0;
  for (int side : {16, 17, 20, 256, 1023}) {
    SCOPED_TRACE(side);
    hs::CameraPicture picture;
    hs::CameraPicture::Look look{&camera, 1, glm::mat4(1.0f), side};
    picture.next(look);
    std::vector<int> drawn(static_cast<size_t>(side), 0);
    for (int i = 0; i < hs::CameraPicture::kBands; ++i) {
      hs::RowBand band = picture.next(look);
      EXPECT_GT(band.count, 0);
      for (int row = band.first; row < band.first + band.count; ++row)
        if (row >= 0 && row < side) ++drawn[static_cast<size_t>(row)];
    }
    for (int row = 0; row < side; ++row) EXPECT_EQ(drawn[static_cast<size_t>(row)], 1) << "row " << row;
  }
}

}  // namespace
