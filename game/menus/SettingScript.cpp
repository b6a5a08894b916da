/*
 * Slider and button handlers of the settings panel write a choice to the settings store and put it
 * into effect at once. start goes the other way and loads the stored values into the controls. The
 * mark lists are handled by showOnly, which keeps at most one mark lit. Graphics quality is
 * applied without being stored, so start has no quality mark to restore.
 */
#include "game/menus/SettingScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Describe.h"
#include "engine/platform/Application.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/SteeringMode.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

void SettingScript::start() {
  soundVal = SettingsStore::getFloat(PrefKeys::Sound, 0.0f);
  // The sliders are set without notifying, so filling the panel does not set off their change
  // handlers and write the values back.
  if (slider) slider->setValueWithoutNotify(soundVal);
  if (musicSlider) musicSlider->setValueWithoutNotify(SettingsStore::getFloat(PrefKeys::MusicVolume, 1.0f));
  if (effectsSlider) effectsSlider->setValueWithoutNotify(SettingsStore::getFloat(PrefKeys::EffectsVolume, 1.0f));
  showOnly(Ticks, SettingsStore::getInt(PrefKeys::Controls, 0));
}

void SettingScript::showOnly(std::vector<hs::Ref<hs::GameObject>>& marks, int index) {
  for (auto& m : marks)
    if (m) m->setActive(false);
  // All marks are off by now, so an index outside the list, or an empty entry, leaves none lit.
  if (index >= 0 && index < static_cast<int>(marks.size()) && marks[index]) marks[index]->setActive(true);
}

void SettingScript::setVolume(float v) {
  hs::AudioListener::setVolume(v);
  SettingsStore::setFloat(PrefKeys::Sound, v);
}

void SettingScript::SetSoundValue() {
  if (!slider) return;
  float v = slider->value();
  setVolume(v);
  SoundManager* sm = SoundManager::Instance();
  // The menu sound's own volume is set as well as the listener's; this is skipped when there is no
  // sound manager or menu sound.
  if (sm && sm->MainMenuSound) sm->MainMenuSound->volume = v;
}

void SettingScript::SetSound(hs::GameObject* slider1) {
  hs::Slider* s = slider1 ? slider1->getComponent<hs::Slider>() : nullptr;
  if (s) setVolume(s->value());
}

void SettingScript::SetMusicVolume() {
  if (!musicSlider) return;
  // applyVolumes is given no value, so the new volume has to be in the store before the call.
  SettingsStore::setFloat(PrefKeys::MusicVolume, musicSlider->value());
  SoundManager::applyVolumes();
}

void SettingScript::SetEffectsVolume() {
  if (!effectsSlider) return;
  SettingsStore::setFloat(PrefKeys::EffectsVolume, effectsSlider->value());
  SoundManager::applyVolumes();
}

// The three choices are spread over the engine's levels: 0, 1 and 2 become 0, 2 and 4. Any other
// choice gives -1, which SetGameQuality takes as leave the level alone.
int SettingScript::qualityLevelOf(int choice) {
  switch (choice) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 4;
    default:
      return -1;
  }
}

void SettingScript::SetGameQuality(int no) {
  // The list of marks sets the range here, so a fourth mark could be lit while the engine level
  // stays as it was.
  if (no < 0 || no >= static_cast<int>(CheckMarks.size())) return;
  showOnly(CheckMarks, no);
  if (int level = qualityLevelOf(no); level >= 0) hs::Application::setQualityLevel(level);
}

void SettingScript::SetMobileController(int index) {
  // The choice must be a known mode and have a tick to show. With two ticks, index 2 is ignored
  // entirely, so the tick, the driving mode and the stored value stay in step.
  if (index < 0 || index > 2 || index >= static_cast<int>(Ticks.size())) return;
  showOnly(Ticks, index);
  applySteeringMode(index);
  SettingsStore::setInt(PrefKeys::Controls, index);
}

namespace {
using S = SettingScript;
const bool registered = hs::describe<S>("SettingScript")
                            .field("slider", &S::slider)
                            .field("musicSlider", &S::musicSlider)
                            .field("effectsSlider", &S::effectsSlider)
                            .field("CheckMarks", &S::CheckMarks)
                            .field("Ticks", &S::Ticks)
                            .field("soundVal", &S::soundVal)
                            .op("SetSoundValue", &S::SetSoundValue)
                            .op("SetSound", &S::SetSound)
                            .op("SetMusicVolume", &S::SetMusicVolume)
                            .op("SetEffectsVolume", &S::SetEffectsVolume)
                            .op("SetGameQuality", &S::SetGameQuality)
                            .op("SetMobileController", &S::SetMobileController)
                            .done();
}  // namespace
