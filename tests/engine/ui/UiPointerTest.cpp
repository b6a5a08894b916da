/*
 * Plays presses, moves and releases through UiLayout's static calls and checks what a button, a
 * slider and a scroll view make of them. A button needs both the press and the release over it. A
 * slider takes its value from the press on and follows the pointer past its own edges. A scroll
 * view turns a long enough move into a drag, which voids the click on the item underneath.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

constexpr glm::vec2 kDesktop{1280, 720};
constexpr glm::vec2 kPhone{2400, 1080};

json widget(const std::string& name, json rt, json components, json children = json::array()) {
  components.insert(components.begin(), rt);
  return {{"name", name}, {"components", components}, {"children", children}};
}

class UiPointerTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    // UiLayout keeps the pointer state outside the scene, so a press left by another test could
    // reach into this one.
    UiLayout::cancelPointer();
    json ok = widget("Ok", rectTransform({.5, .5}, {.5, .5}, {.5, .5}, {0, 0}, {200, 100}),
                     {{{"type", "Button"}, {"onClick", {binding("/Target", "UiRecorder.Hit")}}}});
    // Covers 100..500 by 600..640 on the desktop. With no range given it runs from -1 to 1, so x =
    // 300 is zero.
    json arm = widget("Arm", rectTransform({0, 0}, {0, 0}, {0, 0}, {100, 600}, {400, 40}),
                      {{{"type", "Slider"},
                        {"springBack", true},
                        {"onValueChanged", {binding("/Target", "UiRecorder.TakeFloat")}},
                        {"onRelease", {binding("/Target", "UiRecorder.TakeString", "released")}}}});
    // The view starts at (1280 - 400) / 2 = 440 and 20 down, so the unscrolled item covers
    // 440..540 by 20..120.
    json item = widget("Item", rectTransform({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}),
                       {{{"type", "Image"}},
                        {{"type", "Button"}, {"onClick", {binding("/Target", "UiRecorder.TakeString", "item")}}}});
    json view =
        widget("View", rectTransform({.5, 0}, {.5, 0}, {.5, 0}, {0, 20}, {400, 100}),
               {{{"type", "ScrollRect"}, {"content", "/Canvas/View/Content"}}},
               {widget("Content", rectTransform({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100}), json::array(), {item})});
    loadJson("S", {{"objects",
                    {{{"name", "Target"}, {"components", {recorder("t")}}}, canvasObject("Canvas", {ok, arm, view})}}});
  }
  static void tap(glm::vec2 down, glm::vec2 up, glm::vec2 screen = kDesktop) {
    UiLayout::pointerDown(down, screen);
    // The move is sent even when both points are equal, so a tap goes through the same three steps
    // as a drag.
    UiLayout::pointerMove(up, screen);
    UiLayout::pointerUp(up, screen);
  }
  using Calls = std::vector<std::string>;
};

TEST_F(UiPointerTest, AButtonClicksWhenPressedAndReleasedOverIt) {
  tap({640, 360}, {650, 370});
  EXPECT_EQ(UiRecorder::calls, Calls{"t.Hit()"});
  tap({640, 360}, {10, 700});  // slid off before letting go
  tap({10, 700}, {640, 360});  // pressed elsewhere
  // After the cancel nothing is held any more, so letting go over the button does not count as a
  // click.
  UiLayout::pointerDown({640, 360}, kDesktop);
  UiLayout::cancelPointer();
  UiLayout::pointerUp({640, 360}, kDesktop);
  EXPECT_EQ(UiRecorder::calls, Calls{"t.Hit()"});
  // The point is inside 1050..1350 by 465..615 but would miss the button's desktop rectangle, so
  // the hit depends on the screen size passed in.
  tap({1100, 500}, {1100, 500}, kPhone);  // on the phone the button is 300x150 around the centre
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.Hit()", "t.Hit()"}));
}

TEST_F(UiPointerTest, ASliderFollowsThePointerFromThePressAndIsReleasedOnUp) {
  // The press alone sets a value: 200 is a quarter of the way from 100 to 500 and gives -0.5, and
  // 400 is three quarters and gives 0.5.
  UiLayout::pointerDown({200, 620}, kDesktop);
  UiLayout::pointerMove({400, 620}, kDesktop);
  UiLayout::pointerMove({900, 100}, kDesktop);  // dragging beyond the slider keeps it at its end
  EXPECT_FLOAT_EQ(at("/Canvas/Arm")->getComponent<Slider>()->value(), 1.0f);
  // Letting go springs the slider to 0 first and reports the release after that.
  UiLayout::pointerUp({900, 100}, kDesktop);
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(-0.5)", "t.TakeFloat(0.5)", "t.TakeFloat(1)", "t.TakeFloat(0)",
                                      "t.TakeString(released)"}));
}

TEST_F(UiPointerTest, ANonInteractableSliderIgnoresThePointer) {
  at("/Canvas/Arm")->getComponent<Slider>()->interactable = false;
  tap({200, 620}, {400, 620});
  // An empty list means that a refused press leads to no release call either.
  EXPECT_TRUE(UiRecorder::calls.empty());
}

TEST_F(UiPointerTest, DraggingAScrollViewScrollsItAndCancelsTheClickUnderThePress) {
  ScrollRect& scroll = *at("/Canvas/View")->getComponent<ScrollRect>();
  tap({450, 50}, {445, 52});  // a shaky tap is still a click
  EXPECT_EQ(UiRecorder::calls, Calls{"t.TakeString(item)"});
  UiLayout::pointerDown({450, 50}, kDesktop);
  // The way counts from the press, 50 + 250 = 300, with nothing lost to the distance it takes to
  // become a drag.
  UiLayout::pointerMove({400, 50}, kDesktop);
  UiLayout::pointerMove({150, 50}, kDesktop);
  UiLayout::pointerUp({150, 50}, kDesktop);
  EXPECT_NEAR(scroll.horizontalNormalizedPosition, 0.5f, 1e-5f);  // 300 of the 600 pixel overhang
  // Back at the start, pulling right and returning over the item: still a drag, not a click.
  scroll.horizontalNormalizedPosition = 0.0f;
  // At the left end a pull to the right cannot scroll, so the 30 pixels of travel have to void the
  // click, not a change of position. The earlier tap moved only 5 by 2.
  UiLayout::pointerDown({450, 50}, kDesktop);
  UiLayout::pointerMove({480, 50}, kDesktop);
  UiLayout::pointerMove({450, 50}, kDesktop);
  UiLayout::pointerUp({450, 50}, kDesktop);
  // The list was not cleared after the first tap, so its single entry shows that neither drag
  // clicked.
  EXPECT_EQ(UiRecorder::calls, Calls{"t.TakeString(item)"});
}

}  // namespace
}  // namespace hs::test
