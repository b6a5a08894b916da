#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

// The settings panel: the sound volume over everything, the music and effects
// volumes under it, graphics quality and the steering mode. Volumes and
// steering mode are saved; the quality lasts for the run.
class SettingScript : public hs::Component {
public:
  hs::Ref<hs::Slider> slider;
  hs::Ref<hs::Slider> musicSlider, effectsSlider;   // "MusicVolume", "EffectsVolume"
  std::vector<hs::Ref<hs::GameObject>> CheckMarks;  // one per quality choice
  std::vector<hs::Ref<hs::GameObject>> Ticks;       // one per steering mode
  float soundVal = 0.0f;

  void start() override;

  void SetSoundValue();
  void SetSound(hs::GameObject* slider1);
  void SetMusicVolume();
  void SetEffectsVolume();
  void SetGameQuality(int no);
  void SetMobileController(int index);

  // The engine quality level of each choice.
  static int qualityLevelOf(int choice);

private:
  static void setVolume(float v);
  void showOnly(std::vector<hs::Ref<hs::GameObject>>& marks, int index);
};
