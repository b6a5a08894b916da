#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

// Copies the thirteen machine sliders of the mission screen into the shared
// slider values that the machines read every frame (0 holds, the sign picks
// the direction).
class SliderHandler : public hs::Component {
public:
  static inline float Slider1Val = 0, Slider2Val = 0, Slider3Val = 0, Slider4Val = 0, Slider5Val = 0, Slider6Val = 0,
                      Slider7Val = 0, Slider8Val = 0, Slider9Val = 0, Slider10Val = 0, Slider11Val = 0, Slider12Val = 0,
                      Slider13Val = 0;

  hs::Ref<hs::Slider> slider1, slider2, slider3, slider4, slider5, slider6, slider7, slider8, slider9, slider10,
      slider11, slider12, slider13;

  void start() override;

  void Slider1Value();
  void Slider2Value();
  void Slider3Value();
  void Slider4Value();
  void Slider5Value();
  void Slider6Value();
  void Slider7Value();
  void Slider8Value();
  void Slider9Value();
  void Slider10Value();
  void Slider11Value();
  void Slider12Value();
  void Slider13Value();
  void StopCraneSound();

  static void resetValues();

private:
  static void copy(const hs::Ref<hs::Slider>& from, float& to);
  static void restartCraneSound();
};
