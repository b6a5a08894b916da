#pragma once
#include <memory>
#include <string>

namespace hs {

class AudioClip;
class AudioSource;

// Every sound that plays is a voice here: a source's own clip or one of its
// one-shots. Voices advance with the engine's real (unscaled) frame time, so
// the headless game knows what plays and when it ends; the sound device
// pulls the samples with mix() from its own thread.
class AudioMixer {
public:
  // Writes `frames` interleaved stereo frames: each voice × its source's
  // volume × its bus's volume × the listener volume, resampled to
  // `sampleRate` by stepping through the clip, through the master limiter,
  // which keeps every sample within about -1 dBFS. Safe from any thread.
  static void mix(float* stereoOut, int frames, int sampleRate);
  // Voices playing (not paused, not finished).
  static int activeVoices();
  // The two buses a source plays on ("music", else "effects"), 0..1 each, 1 at start.
  static void setBusVolume(const std::string& bus, float volume);
  static float busVolume(const std::string& bus);
  // The limiter's lowest gain during the last mix (1: it did not act).
  static float limiterGain();
  // Silent: mix() writes zeros while voices go on advancing (no device, or muted output).
  static void setSilent(bool silent);
  static bool silent();

  // Driven by the engine after each frame's update; installed on first use.
  static void advance(float realSeconds);
  // Drops every voice (tests, shutdown).
  static void reset();

  // The sources' side.
  static void start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale);
  static void stop(const AudioSource& source);
  static void setPaused(const AudioSource& source, bool paused);
  static bool isPlaying(const AudioSource& source);
  static float time(const AudioSource& source);  // seconds into the source's own clip
  static void syncListener();                    // picks up the listener's volume and pause
};

}  // namespace hs
