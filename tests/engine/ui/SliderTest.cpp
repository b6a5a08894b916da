/*
 * Drives a Slider from code, as the player and by held keys, and reads back its value together
 * with the calls its bindings make. The fixture's scene records changes and releases as strings in
 * the shared UiRecorder::calls, so both the number and the order of notifications can be compared.
 * The speed option ControlOptions::sliderTravel is static, so a test that changes it has to put it
 * back to 1 before it ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/ControlOptions.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace hs::test {
namespace {

class SliderTest : public UiFixture {
protected:
  // A slider whose changes record TakeFloat(value) and whose release records TakeString(released).
  Slider& load(json fields = json::object()) {
    // These are only the starting fields: update() overwrites by key, so a test can add a range or
    // keys, or replace a binding.
    json slider = {{"type", "Slider"},
                   {"onValueChanged", {binding("/Target", "UiRecorder.TakeFloat")}},
                   {"onRelease", {binding("/Target", "UiRecorder.TakeString", "released")}}};
    slider.update(fields);
    loadJson("S", {{"objects",
                    {{{"name", "Target"}, {"components", {recorder("t")}}},
                     canvasObject("Canvas", {{{"name", "Arm"}, {"components", {slider}}}})}}});
    frames(1);
    return *at("/Canvas/Arm")->getComponent<Slider>();
  }
  using Calls = std::vector<std::string>;
};

TEST_F(SliderTest, ValuesAreClampedIntoTheRangeAndRoundedForWholeNumbers) {
  // The range 1..-1 is given backwards and still has to work: 5 ends at 1, the larger bound. In
  // 0.2..1 the value 0 is out of reach and becomes 0.2. With whole numbers 64.4 goes down to 64
  // and 64.6 up to 65.
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  } cases[] = {
      {-1, 1, false, 2.0f, 1.0f},   {-1, 1, false, -3.0f, -1.0f}, {-1, 1, false, 0.3f, 0.3f},
      {0, 100, true, 64.4f, 64.0f}, {0, 100, true, 64.6f, 65.0f}, {0, 100, true, 120.0f, 100.0f},
      {1, -1, false, 5.0f, 1.0f},   {0.2f, 1, false, 0.0f, 0.2f},
  };
  Slider& s = load();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
    // One slider runs through the whole table, so a case starts with the value the one before it
    // left, such as 100 ahead of the range 1..-1.
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
  }
}

TEST_F(SliderTest, ChangesAreReportedOnlyWhenTheValueReallyChanges) {
  Slider& s = load({{"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}});
  s.setValue(3.2f);
  s.setValue(2.9f);  // rounds to 3 again
  s.setValue(3.0f);
  s.setValue(12.0f);
  s.setValue(11.0f);  // clamps to 10 again
  // The silent setter changes what value() returns but records nothing, so the expected list ends
  // at 10 although the slider stands at 5.
  s.setValueWithoutNotify(5.0f);
  EXPECT_FLOAT_EQ(s.value(), 5.0f);
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(3)", "t.TakeFloat(10)"}));
}

TEST_F(SliderTest, ThePlayerCannotMoveAnInactiveDisabledOrNonInteractableSlider) {
  Slider& s = load();
  // The three obstacles are tried one at a time and undone in between, so a refusal can only come
  // from the one in force. The last is an inactive parent, not the slider's own object.
  s.interactable = false;
  EXPECT_FALSE(s.moveAsPlayer(0.5f));
  s.interactable = true;
  s.setEnabled(false);
  EXPECT_FALSE(s.moveAsPlayer(0.5f));
  s.setEnabled(true);
  at("/Canvas")->setActive(false);
  EXPECT_FALSE(s.moveAsPlayer(0.5f));
  at("/Canvas")->setActive(true);
  EXPECT_FLOAT_EQ(s.value(), 0.0f);
  EXPECT_TRUE(UiRecorder::calls.empty());
  // With the obstacles gone the same push succeeds, which shows that the argument was not what got
  // refused.
  EXPECT_TRUE(s.moveAsPlayer(0.5f));
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(0.5)"}));
}

TEST_F(SliderTest, ReleasingSpringsBackToZeroClampedIntoTheRangeBeforeOnRelease) {
  Slider& s = load({{"springBack", true}});
  s.moveAsPlayer(0.7f);
  // The spring back goes through the notifying path, so TakeFloat(0) is recorded ahead of the
  // release call.
  s.release();
  EXPECT_FLOAT_EQ(s.value(), 0.0f);
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(0.7)", "t.TakeFloat(0)", "t.TakeString(released)"}));

  UiRecorder::calls.clear();
  // The rest position 0 now lies below the minimum, so the spring can only go as far as 0.2.
  s.minValue = 0.2f;
  s.moveAsPlayer(0.9f);
  s.release();
  EXPECT_FLOAT_EQ(s.value(), 0.2f);

  UiRecorder::calls.clear();
  s.springBack = false;
  s.moveAsPlayer(0.6f);
  s.release();
  EXPECT_FLOAT_EQ(s.value(), 0.6f);
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(0.6)", "t.TakeString(released)"}));
}

TEST_F(SliderTest, AHeldKeyDrivesTheSliderToItsEndAndLettingGoOfBothReleasesIt) {
  Slider& s = load({{"springBack", true}, {"keyPositive", "Up"}, {"keyNegative", "Down"}});
  Input::pressKey("Up");
  frames(3);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  EXPECT_EQ(UiRecorder::calls, (Calls{"t.TakeFloat(1)"}));  // held, but reported once

  // With both keys down the slider stays at 1: the second key neither takes over nor pulls it to
  // the middle.
  Input::pressKey("Down");
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  Input::releaseKey("Up");
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), -1.0f);  // the other key is still down: no release yet
  Input::releaseKey("Down");
  // Once the last key is up the slider springs to 0 and then reports its release. The second frame
  // has no key down either and must not report another one.
  frames(2);
  EXPECT_FLOAT_EQ(s.value(), 0.0f);
  EXPECT_EQ(UiRecorder::calls,
            (Calls{"t.TakeFloat(1)", "t.TakeFloat(-1)", "t.TakeFloat(0)", "t.TakeString(released)"}));
}

// The player's slider speed: keys take a slider resting in the middle only part of the way.
TEST_F(SliderTest, TheSliderSpeedOptionTakesKeysPartOfTheWayOnACentredSlider) {
  ControlOptions::sliderTravel = 0.3f;
  Slider& s =
      load({{"springBack", true}, {"minValue", -2}, {"maxValue", 2}, {"keyPositive", "Up"}, {"keyNegative", "Down"}});
  // The travel of 0.3 is a share of the way from zero to the bound: 0.3 * 2 = 0.6 upward and 0.3 *
  // -2 = -0.6 downward.
  Input::pressKey("Up");
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), 0.6f);
  Input::releaseKey("Up");
  Input::pressKey("Down");
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), -0.6f);
  Input::releaseKey("Down");
  frames(1);
  EXPECT_FLOAT_EQ(s.value(), 0.0f);
  // EXPECT failures do not end the test, so this reset is still reached after one.
  ControlOptions::sliderTravel = 1.0f;
}

TEST_F(SliderTest, KeysLeaveANonInteractableSliderAlone) {
  Slider& s = load({{"keyPositive", "Up"}, {"interactable", false}});
  Input::tapKey("Up");
  frames(3);
  EXPECT_FLOAT_EQ(s.value(), 0.0f);
  EXPECT_TRUE(UiRecorder::calls.empty());  // nothing moved, so nothing is released either
}

// A key pushes all the way, a stick its lean.
TEST(SliderPushTest, APushCentresOnZeroOfACentredRangeAndSpansAnyOther) {
  // In -2..1 each side of zero is scaled by its own bound, so -0.5 gives -0.5 * 2 = -1. In 0..10
  // zero is an end and not inside, so the push from -1 to 1 spans the whole range and 0 lands on
  // 5.
  Slider centred;
  centred.minValue = -2.0f;
  centred.maxValue = 1.0f;
  EXPECT_FLOAT_EQ(centred.pushedTo(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(centred.pushedTo(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(centred.pushedTo(-1.0f), -2.0f);
  EXPECT_FLOAT_EQ(centred.pushedTo(-0.5f), -1.0f);
  Slider positive;
  positive.minValue = 0.0f;
  positive.maxValue = 10.0f;
  EXPECT_FLOAT_EQ(positive.pushedTo(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(positive.pushedTo(0.0f), 5.0f);
  EXPECT_FLOAT_EQ(positive.pushedTo(1.0f), 10.0f);
  // A finer slider speed scales the centred range only.
  ControlOptions::sliderTravel = 0.5f;
  // Half travel gives 0.5 * -2 = -1 and 0.5 * 1 = 0.5, while the 0..10 slider still reaches its
  // end.
  EXPECT_FLOAT_EQ(centred.pushedTo(-1.0f), -1.0f);
  EXPECT_FLOAT_EQ(centred.pushedTo(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(positive.pushedTo(1.0f), 10.0f);
  ControlOptions::sliderTravel = 1.0f;
}

}  // namespace
}  // namespace hs::test
