#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Captions.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {

// A quiet clip that means something.
inline std::shared_ptr<AudioClip> captionedClip(const std::string& caption, float seconds = 0.5f) {
  auto clip = constantClip(0.1f, seconds);
  clip->caption = caption;
  return clip;
}

// One audio source in an otherwise empty scene, captions on and none up.
class CaptionFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioMixer::reset();
    loadJson("S", {{"objects", {{{"name", "Speaker"}, {"components", {{{"type", "AudioSource"}}}}}}}});
    speaker = at("/Speaker")->getComponent<AudioSource>();
  }
  void TearDown() override {
    Captions::reset();
    Captions::enabled = true;
    EngineFixture::TearDown();
    AudioMixer::reset();
  }
  AudioSource* speaker = nullptr;
};

}  // namespace hs::test
