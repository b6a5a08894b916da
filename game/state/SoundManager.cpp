/*
 * Keeps one sound manager registered across scenes, sets the volumes when it starts and plays
 * shared clips through a single audio source. awake() settles which instance stays, and start()
 * then finds the source and applies the stored settings. Before that, the play calls do nothing
 * unless the source was already set from scene data.
 */
#include "game/state/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

SoundManager* SoundManager::Instance() {
  // This can run before the found object's own awake(), which still accepts it because it compares
  // the registered pointer with itself.
  if (!registered_) registered_ = hs::SceneManager::findObjectOfType<SoundManager>(true);
  return registered_;
}

void SoundManager::awake() {
  if (registered_ && registered_ != this) {
    hs::destroy(gameObject());
    return;
  }
  registered_ = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void SoundManager::start() {
  // A copy turned away in awake() must not touch the settings or start the menu music.
  if (registered_ != this) return;
  audioSource = gameObject()->getComponent<hs::AudioSource>();
  // The flag makes this happen once per settings file, so a master volume the player later lowers
  // is not reset to 1. Without this first write, the read below would fall back to 0 and the menu
  // music would start silent.
  if (SettingsStore::getInt(PrefKeys::FirstTime, 0) == 0) {
    SettingsStore::setInt(PrefKeys::FirstTime, 1);
    SettingsStore::setFloat(PrefKeys::Sound, 1.0f);
  }
  applyVolumes();
  if (MainMenuSound) {
    MainMenuSound->volume = SettingsStore::getFloat(PrefKeys::Sound, 0.0f);
    MainMenuSound->play();
  }
}

// Being static, it needs no registered manager, and calling it again after a settings change
// brings the buses up to date.
void SoundManager::applyVolumes() {
  hs::AudioMixer::setBusVolume("music", SettingsStore::getFloat(PrefKeys::MusicVolume, 1.0f));
  hs::AudioMixer::setBusVolume("effects", SettingsStore::getFloat(PrefKeys::EffectsVolume, 1.0f));
}

void SoundManager::onDestroy() {
  if (registered_ == this) registered_ = nullptr;
}

void SoundManager::PlaySfx(std::shared_ptr<hs::AudioClip> adclip) {
  if (audioSource && adclip) audioSource->playOneShot(std::move(adclip));
}

void SoundManager::PlayButtonSound() { PlaySfx(ButtonSound); }
void SoundManager::PlantsSound() { PlaySfx(PlantsClip); }

void SoundManager::StopSfx() {
  // This stops the shared source only; the music and the machine loops have sources of their own.
  if (audioSource) audioSource->stop();
}

void SoundManager::CraneSoundFun() {
  // Repeated calls while the loop is sounding leave it running instead of starting it over.
  if (!CraneSound || CraneSound->isPlaying()) return;
  hs::Log::info("CraneSoundFun");
  CraneSound->play();
}

namespace {
const bool registered = hs::describe<SoundManager>("SoundManager")
                            .field("audioSource", &SoundManager::audioSource)
                            .field("MainMenuSound", &SoundManager::MainMenuSound)
                            .field("CutterSound", &SoundManager::CutterSound)
                            .field("CraneSound", &SoundManager::CraneSound)
                            .field("Nos", &SoundManager::Nos)
                            .field("DrillSound", &SoundManager::DrillSound)
                            .field("TreeCutter", &SoundManager::TreeCutter)
                            .field("failedClip", &SoundManager::failedClip)
                            .field("pausedClip", &SoundManager::pausedClip)
                            .field("completeClip", &SoundManager::completeClip)
                            .field("PlantsClip", &SoundManager::PlantsClip)
                            .field("ConnectHuk", &SoundManager::ConnectHuk)
                            .field("purchaseSound", &SoundManager::purchaseSound)
                            .field("ButtonSound", &SoundManager::ButtonSound)
                            .op("PlayButtonSound", &SoundManager::PlayButtonSound)
                            .op("PlantsSound", &SoundManager::PlantsSound)
                            .op("StopSfx", &SoundManager::StopSfx)
                            .op("CraneSoundFun", &SoundManager::CraneSoundFun)
                            .done();
}
