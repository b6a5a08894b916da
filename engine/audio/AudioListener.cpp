/*
 * Holds the global volume setter and registers volume and pause as static values, shared by all
 * listeners.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Describe.h"

namespace hs {

void AudioListener::setVolume(float volume) {
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
  // Comes after the assignment because the mixer reads the volume back from volume().
  AudioMixer::syncListener();
}

const bool AudioListener::registered_ = describe<AudioListener>("AudioListener")
                                            .staticValue("volume", &AudioListener::volume_)
                                            .staticValue("pause", &AudioListener::pause)
                                            .done();

}  // namespace hs
