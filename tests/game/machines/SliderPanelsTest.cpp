/*
 * Works the mission screen's sliders as a player would, by dragging and by key, and checks that
 * the shared values in SliderHandler follow. A table ties a slider to its value, its key and
 * whether it starts the crane sound, and one loop takes the rows in turn with a single panel
 * switched on. A second test checks that starting a mission clears what an earlier one left
 * behind.
 */
#include "engine/ui/Slider.h"
#include "game/machines/SliderHandler.h"
#include "game/state/SoundManager.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

// Each slider of the mission screen feeds its shared value and sits on the panel of its machine.
struct SliderCase {
  int number;
  const char* path;
  // Points at the shared static, so reading through it gives the current value after a move.
  float* value;
  const char* keyPositive;
  bool craneSound;
};

class SliderPanelsTest : public MissionFixture {};

TEST_F(SliderPanelsTest, EverySliderFeedsItsValueFromThePanelOfItsMachine) {
  SliderCase cases[] = {
      {1, "/Canvas/Controls/TruckControls/Slider1", &SliderHandler::Slider1Val, "R", false},
      {2, "/Canvas/Controls/TruckControls/Slider2", &SliderHandler::Slider2Val, "T", false},
      {3, "/Canvas/Controls/CraneControls/Slider3", &SliderHandler::Slider3Val, "R", false},
      {4, "/Canvas/Controls/CraneControls/Slider4", &SliderHandler::Slider4Val, "T", false},
      {5, "/Canvas/Controls/CraneControls/Slider5", &SliderHandler::Slider5Val, "Y", false},
      {6, "/Canvas/Controls/CraneControls/Slider6", &SliderHandler::Slider6Val, "Q", false},
      {7, "/Canvas/Controls/LifterControls/Slider7", &SliderHandler::Slider7Val, "R", false},
      {8, "/Canvas/Controls/DiggerControls/Slider8", &SliderHandler::Slider8Val, "R", false},
      {9, "/Canvas/Controls/DiggerControls/Slider9", &SliderHandler::Slider9Val, "T", false},
      {10, "/Canvas/Controls/PendulamCrane/Slider10", &SliderHandler::Slider10Val, "R", true},
      {11, "/Canvas/Controls/PendulamCrane/Slider11", &SliderHandler::Slider11Val, "T", true},
      {12, "/Canvas/Controls/PendulamCrane/Slider12", &SliderHandler::Slider12Val, "Q", true},
      {13, "/Canvas/Controls/HukSlider/Slider13", &SliderHandler::Slider13Val, "Y", false},
  };
  startMission(1);
  letIn();
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  for (const auto& c : cases) {
    hs::GameObject* slider = at(c.path);
    ASSERT_NE(slider, nullptr) << c.path;
    // Keys such as R and T serve sliders on several panels, so a row's panel is switched on for
    // its own checks and off again at the end.
    slider->parent()->setActive(true);
    // Silenced first, or the sound started by slider 12 would still be playing when slider 13 is
    // checked.
    sound->CraneSound->stop();
    ASSERT_TRUE(slider->getComponent<hs::Slider>()->moveAsPlayer(-0.7f)) << c.number;
    EXPECT_FLOAT_EQ(*c.value, -0.7f) << c.number;
    EXPECT_EQ(sound->CraneSound->isPlaying(), c.craneSound) << c.number;
    // Letting go puts the value back to 0 at once, before a frame runs; the key checks below allow
    // two frames.
    slider->getComponent<hs::Slider>()->release();
    EXPECT_FLOAT_EQ(*c.value, 0.0f) << c.number << " springs back to hold";
    hs::Input::pressKey(c.keyPositive);
    frames(2);
    EXPECT_GT(*c.value, 0.0f) << c.number << " key " << c.keyPositive;
    hs::Input::releaseKey(c.keyPositive);
    frames(2);
    EXPECT_FLOAT_EQ(*c.value, 0.0f) << c.number;
    slider->parent()->setActive(false);
  }
}

TEST_F(SliderPanelsTest, ValuesResetWhenAMissionStarts) {
  // The values are static and outlive a mission, so without a reset a machine could start moving
  // with nobody touching a slider.
  SliderHandler::Slider9Val = 1.0f;
  SliderHandler::Slider13Val = -1.0f;
  startMission(2);
  EXPECT_FLOAT_EQ(SliderHandler::Slider9Val, 0.0f);
  EXPECT_FLOAT_EQ(SliderHandler::Slider13Val, 0.0f);
}

}  // namespace
