/*
 * Asks UiLayout::screenRect where widgets land and compares the answers with worked-out
 * rectangles, on one screen with canvas scale 1 and one with 1.5. The tests run no frames between
 * writing a field and asking, so a new scroll position or size has to show in the very next query.
 * The scroll fixture puts a content 1000 wide into a view 400 wide, and the normalized position
 * runs through the 600 left over.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

constexpr glm::vec2 kDesktop{1280, 720};
constexpr glm::vec2 kPhone{2400, 1080};  // canvas scale 1.5 (height match), 1600x720 reference units

void expectRect(const Rect& r, const Rect& expected) {
  // The tolerance is a thousandth of a pixel, enough to absorb float rounding in the scaled sums.
  EXPECT_NEAR(r.x, expected.x, 1e-3f);
  EXPECT_NEAR(r.y, expected.y, 1e-3f);
  EXPECT_NEAR(r.width, expected.width, 1e-3f);
  EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

json widget(const std::string& name, json rt, json children = json::array()) {
  return {{"name", name}, {"components", {rt}}, {"children", children}};
}

class UiLayoutTest : public UiFixture {
protected:
  Rect rectOf(const std::string& path, glm::vec2 screen) {
    GameObject* o = at(path);
    EXPECT_NE(o, nullptr) << path;
    return UiLayout::screenRect(*o->getComponent<RectTransform>(), screen);
  }
};

TEST_F(UiLayoutTest, AnchorsPivotsAndStretchAtADesktopAndAPhoneScreen) {
  loadJson("S",
           {{"objects",
             {canvasObject(
                 "Canvas",
                 {widget("Center", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 100})),
                  widget("TopLeft", rectTransform({0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 50}),
                         {{{"name", "Group"},
                           {"children", {widget("Inner", rectTransform({0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}))}}}}),
                  widget("BottomRight", rectTransform({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 40})),
                  widget("Stretch", rectTransform({0, 0}, {1, 1}, {.5, .5}, {0, 0}, {-40, -20}),
                         {widget("Edge", rectTransform({1, .5}, {1, .5}, {1, .5}, {-5, 10}, {100, 50}))}),
                  widget("TopBar", rectTransform({0, 0}, {1, 0}, {.5, 0}, {0, 0}, {0, 60}))})}}});
  // A size is the span between the anchors plus sizeDelta, and y grows downward. Stretch is 1280 -
  // 40 by 720 - 20. Edge hangs at its right middle: x is 1260 - 5 - 100 = 1155 and y is 360 + 10 -
  // 25 = 345. On the phone the same sums run in 1600x720 units and are then multiplied by 1.5, so
  // BottomRight starts at (1600 - 10 - 80) * 1.5 = 2265.
  struct Case {
    const char* path;
    Rect desktop, phone;
  } cases[] = {
      {"/Canvas/Center", {590, 310, 100, 100}, {1125, 465, 150, 150}},
      {"/Canvas/TopLeft", {20, 30, 200, 50}, {30, 45, 300, 75}},
      // An object without a RectTransform in between is skipped.
      {"/Canvas/TopLeft/Group/Inner", {25, 35, 10, 10}, {37.5f, 52.5f, 15, 15}},
      {"/Canvas/BottomRight", {1190, 670, 80, 40}, {2265, 1005, 120, 60}},
      {"/Canvas/Stretch", {20, 10, 1240, 700}, {30, 15, 2340, 1050}},
      {"/Canvas/Stretch/Edge", {1155, 345, 100, 50}, {2212.5f, 517.5f, 150, 75}},
      {"/Canvas/TopBar", {0, 0, 1280, 60}, {0, 0, 2400, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    expectRect(rectOf(c.path, kDesktop), c.desktop);
    expectRect(rectOf(c.path, kPhone), c.phone);
  }
}

TEST_F(UiLayoutTest, ScaleScalesTheSubtreeAboutThePivotAndNoCanvasMeansUnscaledScreen) {
  json scaled = widget("Scaled", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 100}),
                       {widget("Dot", rectTransform({0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20}))});
  // Doubling about the central pivot (640, 360) moves the corner from 590, 310 to 540, 260. Dot's
  // offset and size double with it: 540 + 2 * 10 = 560, and 20 becomes 40.
  scaled["scale"] = {2, 2, 1};
  json hidden = widget("Hidden", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 100}));
  // A scale of zero shrinks the widget to its pivot, a rectangle without size at 640, 360.
  hidden["scale"] = {0, 0, 1};
  loadJson("S", {{"objects",
                  {canvasObject("Canvas", {scaled, hidden}),
                   widget("Loose", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {100, 100}))}}});
  expectRect(rectOf("/Canvas/Scaled", kDesktop), {540, 260, 200, 200});
  expectRect(rectOf("/Canvas/Scaled/Dot", kDesktop), {560, 280, 40, 40});
  expectRect(rectOf("/Canvas/Hidden", kDesktop), {640, 360, 0, 0});
  // Without a canvas the screen's own pixels are the units: (2400 - 100) / 2 = 1150, and the size
  // stays 100 where the canvas scale would make it 150.
  expectRect(rectOf("/Loose", kPhone), {1150, 490, 100, 100});
  // The canvas is found through the parents, here two levels up.
  EXPECT_EQ(UiLayout::canvasOf(*at("/Canvas/Scaled/Dot")), at("/Canvas")->getComponent<Canvas>());
  EXPECT_EQ(UiLayout::canvasOf(*at("/Loose")), nullptr);
}

class ScrollLayoutTest : public UiLayoutTest {
protected:
  void SetUp() override {
    UiLayoutTest::SetUp();
    // Content is anchored to the view's left edge, so at position 0 both start at (1280 - 400) / 2
    // = 440.
    json view = widget("View", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {400, 100}),
                       {widget("Content", rectTransform({0, .5}, {0, .5}, {0, .5}, {0, 0}, {1000, 100}),
                               {widget("Last", rectTransform({0, 0}, {0, 0}, {0, 0}, {900, 0}, {100, 100}))})});
    view["components"].push_back({{"type", "ScrollRect"}, {"content", "/Canvas/View/Content"}});
    loadJson("S", {{"objects", {canvasObject("Canvas", {view})}}});
    scroll = at("/Canvas/View")->getComponent<ScrollRect>();
  }
  // Belongs to the scene and is fetched again for each test.
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollLayoutTest, TheNormalizedPositionPlacesTheContentAndItsChildren) {
  expectRect(rectOf("/Canvas/View", kDesktop), {440, 310, 400, 100});
  // The content's x is 440 - 600 * position, which gives 140 at 0.5 and -160 at 1. The 1.5 is
  // written straight into the field, so the layout itself has to treat it as 1.
  const std::pair<float, float> cases[] = {{0.0f, 440}, {0.5f, 140}, {1.0f, -160}, {1.5f, -160}};
  for (auto [position, contentX] : cases) {
    SCOPED_TRACE(position);
    scroll->horizontalNormalizedPosition = position;
    expectRect(rectOf("/Canvas/View/Content", kDesktop), {contentX, 310, 1000, 100});
    expectRect(rectOf("/Canvas/View/Content/Last", kDesktop), {contentX + 900, 310, 100, 100});
  }
}

TEST_F(ScrollLayoutTest, ScrollingMovesThroughTheOverhangAndStopsAtTheEnds) {
  scroll->scrollBy(300.0f);  // reference pixels: half of the 600 overhang
  EXPECT_NEAR(scroll->horizontalNormalizedPosition, 0.5f, 1e-5f);
  scroll->scrollBy(-100.0f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition, 1.0f / 3.0f, 1e-5f);
  // Overshooting must end on exactly 1 or 0, hence the comparison without a tolerance.
  scroll->scrollBy(5000.0f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition, 1.0f);
  scroll->scrollBy(-5000.0f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition, 0.0f);
  // On the phone the overhang is 900 screen pixels; the vertical axis does not scroll.
  scroll->scrollBy(glm::vec2(450.0f, 80.0f), kPhone);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition, 0.5f, 1e-5f);
  EXPECT_EQ(scroll->verticalNormalizedPosition, 0.0f);
  // The view starts at (2400 - 600) / 2 = 900 on the phone, and half of the overhang takes the
  // content 450 to the left.
  expectRect(rectOf("/Canvas/View/Content", kPhone), {450, 465, 1500, 150});
}

TEST_F(ScrollLayoutTest, ContentNoWiderThanTheViewStaysWhereLayoutPutsIt) {
  // A content of 300 in a view of 400 leaves no overhang to divide by. scrollBy has to keep the
  // stored 1 as it is, and the layout must not shift the content for it.
  at("/Canvas/View/Content")->getComponent<RectTransform>()->sizeDelta = {300, 100};
  scroll->horizontalNormalizedPosition = 1.0f;
  scroll->scrollBy(100.0f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition, 1.0f);
  expectRect(rectOf("/Canvas/View/Content", kDesktop), {440, 310, 300, 100});
}

}  // namespace
}  // namespace hs::test
