// A page over the whole screen lets the renderer warm the world's programs;
// nothing of it shows, then or after.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using nlohmann::json;

// A lit crate on the ground, a glass pane before it, and a page that covers the screen.
json site() {
  return json::parse(R"({"objects": [
    {"name": "Sun", "rotation": [50, 30, 0]},
    {"name": "Cam", "position": [0, 3, -10], "rotation": [10, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "mesh": {"shape": "box", "size": [200, 1, 200], "material": {"color": [0.3, 0.7, 0.3, 1], "texture": "grass"}}},
    {"name": "Crate", "position": [0, 1, 0], "mesh": {"shape": "box", "size": [2, 2, 2], "color": [0.8, 0.3, 0.2, 1]}},
    {"name": "Pane", "position": [1, 1, -2], "mesh": {"shape": "box", "size": [2, 2, 0.1], "color": [0.6, 0.8, 1.0, 0.4]}},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720]}],
     "children": [{"name": "Page", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [0.1, 0.1, 0.15, 1]}]}]}
  ]})");
}

class WarmUpTest : public hs::test::RenderFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WarmUpTest, APageUpAFewFramesWarmsOnceAndLeavesEveryPictureAsItWas) {
  hs::Application::setQualityLevel(GetParam());
  loadJson("Site", site());
  frames(1);
  at("/Canvas/Page")->setActive(false);
  hs::Picture world = stage.draw();
  at("/Canvas/Page")->setActive(true);
  hs::Picture page = stage.draw();
  EXPECT_FALSE(stage.renderer->warmedUp()) << "not on the page's first frame";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stage.draw().rgb, page.rgb) << "frame " << i << " with the page up";
  EXPECT_TRUE(stage.renderer->warmedUp());
  at("/Canvas/Page")->setActive(false);
  EXPECT_EQ(stage.draw().rgb, world.rgb) << "the world as before the warm-up";
}

INSTANTIATE_TEST_SUITE_P(Qualities, WarmUpTest, ::testing::Values(0, 3, 5));

}  // namespace
