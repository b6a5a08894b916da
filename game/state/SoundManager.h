#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// The run-long sound manager: the music, the machine loops and the shared
// one-shot clips. The first one created survives scene loads; later copies
// remove themselves.
class SoundManager : public hs::Component {
public:
  hs::Ref<hs::AudioSource> audioSource;
  hs::Ref<hs::AudioSource> MainMenuSound, CutterSound, CraneSound, Nos, DrillSound, TreeCutter;
  std::shared_ptr<hs::AudioClip> failedClip, pausedClip, completeClip, PlantsClip, ConnectHuk, purchaseSound,
      ButtonSound;

  // The registered manager; when none is registered, the first one among the
  // loaded objects is registered and returned.
  static SoundManager* Instance();

  void awake() override;
  void start() override;
  void onDestroy() override;

  void PlaySfx(std::shared_ptr<hs::AudioClip> adclip);
  void PlayButtonSound();
  void PlantsSound();
  void StopSfx();
  void CraneSoundFun();
  // The music and effects volumes of the settings ("MusicVolume",
  // "EffectsVolume", 1 when absent) onto the mixer's buses; "sound" stays
  // the master volume over both.
  static void applyVolumes();

private:
  static inline SoundManager* registered_ = nullptr;
};
