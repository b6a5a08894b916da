/*
 * Turns a sound source's calls into voices in AudioMixer and captions in Captions. The source
 * keeps only its settings; whether it plays, and how far, is asked of the mixer, which is handed
 * the source itself each time. Both ways of starting a sound pass the same check first, and
 * disabling or destroying the source ends its voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Captions.h"
#include "engine/core/Describe.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

// The initializer runs for its side effect. The strings are the data keys and operation names, so
// renaming one breaks data that uses it.
const bool registered = describe<AudioSource>("AudioSource")
                            .field("clip", &AudioSource::clip)
                            .field("volume", &AudioSource::volume)
                            .field("loop", &AudioSource::loop)
                            .field("playOnAwake", &AudioSource::playOnAwake)
                            .field("mute", &AudioSource::mute)
                            .field("pitch", &AudioSource::pitch)
                            .field("bus", &AudioSource::bus)
                            .op("Play", &AudioSource::play)
                            .op("Stop", &AudioSource::stop)
                            .op("Pause", &AudioSource::pause)
                            .op("UnPause", &AudioSource::unPause)
                            .done();

bool canPlay(const AudioSource& s) {
  if (s.isActiveAndEnabled()) return true;
  Log::info("Can not play a disabled audio source" +
            (s.gameObject() ? " on " + s.gameObject()->path() : std::string()));
  return false;
}

}  // namespace

// The mixer must never hold a voice of a source that is gone.
AudioSource::~AudioSource() { AudioMixer::stop(*this); }

void AudioSource::play() {
  // The clip is tested first, so a source without one stays quiet in the log even when disabled.
  if (!clip || !canPlay(*this)) return;
  AudioMixer::start(*this, clip, false, 1.0f);
  Captions::heard(*clip);
}

void AudioSource::stop() { AudioMixer::stop(*this); }
void AudioSource::pause() { AudioMixer::setPaused(*this, true); }
void AudioSource::unPause() { AudioMixer::setPaused(*this, false); }
bool AudioSource::isPlaying() const { return AudioMixer::isPlaying(*this); }
float AudioSource::time() const { return AudioMixer::time(*this); }

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !canPlay(*this)) return;
  // Must come before start(): the next line moves `oneShot` away, and dereferencing it afterwards
  // would read an emptied pointer.
  Captions::heard(*oneShot);
  AudioMixer::start(*this, std::move(oneShot), true, volumeScale);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace hs
