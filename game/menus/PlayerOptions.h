#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// The settings' player options, kept in the settings store: the look-around
// orbit inverted or not ("InvertLook"), how far keys and the stick move a
// machine's sliders ("SliderTravel"), the size of every text ("TextSize") and
// captions for the sounds that carry meaning ("Captions", on unless 0).
// Each control steps its option on; the captions say the choice.
class PlayerOptions : public hs::Component {
public:
  hs::Ref<hs::Text> invertText, sliderText, textSizeText, captionsText;

  void start() override;

  void ToggleInvertLook();
  void NextSliderTravel();
  void NextTextSize();
  void ToggleCaptions();

  // Hands the stored choices to the camera, the sliders, the texts and the captions (at start-up and after each
  // change).
  static void applyStored();
  static float sliderTravelOf(int choice);
  static float textScaleOf(int choice);

private:
  void refresh();
  void next(int option);  // steps an option on to its next choice, stores and applies it
};
