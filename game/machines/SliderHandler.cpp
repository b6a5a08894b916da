/*
 * Bridges the screen's sliders and the machines through static floats. A SliderNValue handler
 * copies its widget's current position into the matching static, and the machines read that static
 * in their own update without knowing this component. The values persist between handler calls, so
 * a machine keeps moving for as long as its slider is held off zero. Handlers 10 to 12 also
 * restart the crane sound, which StopCraneSound ends.
 */
#include "game/machines/SliderHandler.h"

#include "engine/core/Describe.h"
#include "game/state/SoundManager.h"

void SliderHandler::resetValues() {
  // The list holds addresses, so the loop writes to the statics themselves. A slider value left
  // out of it would carry over into the next mission.
  for (float* v : {&Slider1Val, &Slider2Val, &Slider3Val, &Slider4Val, &Slider5Val, &Slider6Val, &Slider7Val,
                   &Slider8Val, &Slider9Val, &Slider10Val, &Slider11Val, &Slider12Val, &Slider13Val})
    *v = 0.0f;
}

// Statics outlive the component, so without this reset a value left from an earlier mission would
// move a machine before the player touches anything.
void SliderHandler::start() { resetValues(); }

// A slider that is not assigned leaves the shared value as it was rather than zeroing it.
void SliderHandler::copy(const hs::Ref<hs::Slider>& from, float& to) {
  if (from) to = from->value();
}

// Does nothing when there is no sound manager or it has no crane sound, so the slider values work
// without audio.
void SliderHandler::restartCraneSound() {
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->CraneSound) sm->CraneSound->play();
}

void SliderHandler::Slider1Value() { copy(slider1, Slider1Val); }
void SliderHandler::Slider2Value() { copy(slider2, Slider2Val); }
// Sliders 3 and 4 work the first and second arm of both ProCraneFinal and ProCraneScript.
void SliderHandler::Slider3Value() { copy(slider3, Slider3Val); }
void SliderHandler::Slider4Value() { copy(slider4, Slider4Val); }
// Shared by several grabs: the claws of ProCraneFinal and ShakajaScript and the tilting grab of
// ProCraneScript read this value, so any that are enabled together move together.
void SliderHandler::Slider5Value() { copy(slider5, Slider5Val); }
// Read as the turntable input of ProCraneFinal and ProCraneScript.
void SliderHandler::Slider6Value() { copy(slider6, Slider6Val); }
void SliderHandler::Slider7Value() { copy(slider7, Slider7Val); }
void SliderHandler::Slider8Value() { copy(slider8, Slider8Val); }
void SliderHandler::Slider9Value() { copy(slider9, Slider9Val); }

// Luffs the first arm of PendulamCrane and poses the second section of TowerCrane.
void SliderHandler::Slider10Value() {
  copy(slider10, Slider10Val);
  restartCraneSound();
}

// Slides the second arm of PendulamCrane and poses the third section of TowerCrane.
void SliderHandler::Slider11Value() {
  copy(slider11, Slider11Val);
  restartCraneSound();
}

// Turns the PendulamCrane turntable and poses the first section of TowerCrane.
void SliderHandler::Slider12Value() {
  copy(slider12, Slider12Val);
  restartCraneSound();
}

void SliderHandler::Slider13Value() { copy(slider13, Slider13Val); }

// Ends the sound only; the slider values keep what they hold, so a crane is not halted by this
// call.
void SliderHandler::StopCraneSound() {
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->CraneSound) sm->CraneSound->stop();
}

namespace {
using S = SliderHandler;
// The values are registered as statics because every instance shares them, while the slider
// references are fields of the single object.
const bool registered = hs::describe<S>("SliderHandler")
                            .staticValue("Slider1Val", &S::Slider1Val)
                            .staticValue("Slider2Val", &S::Slider2Val)
                            .staticValue("Slider3Val", &S::Slider3Val)
                            .staticValue("Slider4Val", &S::Slider4Val)
                            .staticValue("Slider5Val", &S::Slider5Val)
                            .staticValue("Slider6Val", &S::Slider6Val)
                            .staticValue("Slider7Val", &S::Slider7Val)
                            .staticValue("Slider8Val", &S::Slider8Val)
                            .staticValue("Slider9Val", &S::Slider9Val)
                            .staticValue("Slider10Val", &S::Slider10Val)
                            .staticValue("Slider11Val", &S::Slider11Val)
                            .staticValue("Slider12Val", &S::Slider12Val)
                            .staticValue("Slider13Val", &S::Slider13Val)
                            .field("slider1", &S::slider1)
                            .field("slider2", &S::slider2)
                            .field("slider3", &S::slider3)
                            .field("slider4", &S::slider4)
                            .field("slider5", &S::slider5)
                            .field("slider6", &S::slider6)
                            .field("slider7", &S::slider7)
                            .field("slider8", &S::slider8)
                            .field("slider9", &S::slider9)
                            .field("slider10", &S::slider10)
                            .field("slider11", &S::slider11)
                            .field("slider12", &S::slider12)
                            .field("slider13", &S::slider13)
                            .op("Slider1Value", &S::Slider1Value)
                            .op("Slider2Value", &S::Slider2Value)
                            .op("Slider3Value", &S::Slider3Value)
                            .op("Slider4Value", &S::Slider4Value)
                            .op("Slider5Value", &S::Slider5Value)
                            .op("Slider6Value", &S::Slider6Value)
                            .op("Slider7Value", &S::Slider7Value)
                            .op("Slider8Value", &S::Slider8Value)
                            .op("Slider9Value", &S::Slider9Value)
                            .op("Slider10Value", &S::Slider10Value)
                            .op("Slider11Value", &S::Slider11Value)
                            .op("Slider12Value", &S::Slider12Value)
                            .op("Slider13Value", &S::Slider13Value)
                            .op("StopCraneSound", &S::StopCraneSound)
                            .done();
}  // namespace
