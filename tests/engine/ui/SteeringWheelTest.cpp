/*
 * Turns a wheel by sending UiLayout pointer positions on a circle around its centre, then checks
 * the angle, the value and the recorded changes. drag() presses at its first angle and moves
 * through the others without letting go, so a test decides for itself when the finger lifts. What
 * counts is the change of direction between positions, not where the finger first lands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SteeringWheel.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

// The canvas scale is 1 at this size, so scene units are pixels: the wheel's corner at 100 plus
// half of 200 gives the centre 200.
constexpr glm::vec2 kScreen{1280, 720};
constexpr glm::vec2 kCentre{200, 200};  // of the 200x200 wheel below

// The point 80 px from the wheel's centre at `degrees` clockwise from up.
glm::vec2 round(float degrees) {
  float a = glm::radians(degrees);
  // Screen y grows downward, hence the minus: 0 degrees gives (200, 120), above the centre, and 90
  // gives (280, 200), to its right.
  return kCentre + 80.0f * glm::vec2(std::sin(a), -std::cos(a));
}

class SteeringWheelTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The pointer state belongs to UiLayout and not to the scene, so a press that an earlier test
    // never ended has to be dropped here.
    UiLayout::cancelPointer();
    json wheel = {{"name", "Wheel"},
                  {"components",
                   {rectTransform({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}),
                    {{"type", "SteeringWheel"},
                     {"maxAngle", 135},
                     {"returnSpeed", 3},
                     {"onValueChanged", {binding("/Target", "UiRecorder.TakeFloat")}}}}}};
    loadJson("S",
             {{"objects", {{{"name", "Target"}, {"components", {recorder("t")}}}, canvasObject("Canvas", {wheel})}}});
    frames(1);
  }
  SteeringWheel& wheel() { return *at("/Canvas/Wheel")->getComponent<SteeringWheel>(); }
  void drag(std::initializer_list<float> degrees) {
    auto it = degrees.begin();
    UiLayout::pointerDown(round(*it), kScreen);
    for (++it; it != degrees.end(); ++it) UiLayout::pointerMove(round(*it), kScreen);
  }
};

TEST_F(SteeringWheelTest, TurnsWithTheFingerUpToFullLockAndTellsItsValue) {
  drag({0, 45, 90});
  EXPECT_NEAR(wheel().angle(), 90.0f, 0.01f);
  EXPECT_NEAR(wheel().value(), 90.0f / 135.0f, 1e-4f);
  ASSERT_FALSE(UiRecorder::calls.empty());
  // rfind from position 0 can match only at the start, which makes this a prefix test and leaves
  // the last digits of 0.666... open.
  EXPECT_EQ(UiRecorder::calls.back().rfind("t.TakeFloat(0.66", 0), 0u) << UiRecorder::calls.back();
  UiLayout::pointerMove(round(180), kScreen);  // past full lock
  EXPECT_FLOAT_EQ(wheel().value(), 1.0f);
  // The angle stopped at 135 and the 45 degrees beyond were dropped, so turning back from 180 to
  // 100 gives 135 - 80 = 55.
  UiLayout::pointerMove(round(100), kScreen);  // back from the stop: the turn is relative
  EXPECT_NEAR(wheel().angle(), 55.0f, 0.01f);
}

TEST_F(SteeringWheelTest, CrossingTheBottomTurnsTheShortWay) {
  // The last step, from -170 to 170, is 340 degrees as a plain difference but counts as -20: -45 -
  // 35 - 20 = -100.
  drag({-90, -135, -170, 170});  // from the left round through the bottom: 100 degrees anticlockwise
  EXPECT_NEAR(wheel().angle(), -100.0f, 0.01f) << "the wrap at the bottom must not flip it to the right";
}

TEST_F(SteeringWheelTest, LetGoItCentresAtItsReturnSpeed) {
  drag({0, 90});
  frames(30);
  EXPECT_NEAR(wheel().angle(), 90.0f, 0.01f) << "held, it stays";
  UiLayout::pointerUp(round(90), kScreen);
  frames(6);  // 0.1 s at three full turns a second: 40.5 degrees
  EXPECT_NEAR(wheel().angle(), 49.5f, 0.5f);
  // At 135 * 3 = 405 degrees a second the rest takes about 0.12 s, so a second is ample, and the
  // wheel must land on exactly 0.
  frames(60);
  EXPECT_EQ(wheel().angle(), 0.0f);
  EXPECT_EQ(UiRecorder::calls.back(), "t.TakeFloat(0)");
}

TEST_F(SteeringWheelTest, RefusesTheFingerUnlessLiveAndCentresWhenHidden) {
  wheel().interactable = false;
  drag({0, 90});
  EXPECT_EQ(wheel().angle(), 0.0f);
  UiLayout::pointerUp(round(90), kScreen);
  wheel().interactable = true;
  drag({0, 90});
  // The finger is still down: hiding the wheel has to centre it and end the hold at once, as no
  // frame runs before the checks.
  at("/Canvas/Wheel")->setActive(false);
  EXPECT_EQ(wheel().angle(), 0.0f);
  EXPECT_FALSE(wheel().held());
}

}  // namespace
}  // namespace hs::test
