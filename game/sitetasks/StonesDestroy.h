#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A rock whose children are its pieces: every piece the cutter knocks loose
// costs it one health; below `MinHealth` it breaks apart, and the one broken
// rock completes the level (" / 1").
class StonesDestroy : public hs::Component {
public:
  int Health = 0;
  bool Broken = false;
  hs::Ref<hs::AudioSource> Demolishsound;
  int MinHealth = 0;
  hs::Ref<hs::GameObject> DestroyParti;
  float size = 1.0f;
  float MinSize = 1.0f;
  float MaxSize = 1.0f;

  void awake() override;

  void UpdateHealth(hs::GameObject* Other);
  void Demolish(hs::GameObject* Other);
  void GameCoplete();
  void Delay();

private:
  void playSound();
};
