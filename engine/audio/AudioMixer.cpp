#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace hs {
namespace {

// The device reads ahead of or behind the frame clock by a buffer or so; a
// larger gap (a stalled frame, a device that started late) is closed by
// jumping the read position to the frame clock.
constexpr double kDriftSeconds = 0.2;
// The master limiter holds the mix under this level (about -1 dBFS): a loud
// moment is turned down at once and let back up over a quarter second, so
// many machines together get quieter instead of clipping.
constexpr float kCeiling = 0.89f;
constexpr double kReleaseSeconds = 0.25;

struct Voice {
  const AudioSource* source;  // identity; read only on the main thread
  std::shared_ptr<const AudioClip> clip;
  bool oneShot = false;
  bool loop = false;
  bool paused = false;
  bool ended = false;  // finished by the frame clock; the device may still be playing its tail
  float volumeScale = 1.0f;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool music = false;     // on the music bus, else the effects bus
  double position = 0.0;  // samples into the clip by the frame clock
  double cursor = 0.0;    // samples into the clip the device has read
  double drainLeft = kDriftSeconds;
};

struct MixerState {
  std::mutex mutex;
  std::vector<Voice> voices;
  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  bool silent = false;
  int hook = 0;
  float musicVolume = 1.0f, effectsVolume = 1.0f;
  float limiterGain = 1.0f;
  float lastLimiterGain = 1.0f;  // the lowest gain of the last mix
};

// Never destroyed: sources still held by scenes at exit stop their voices
// from their destructors, after function statics may be gone.
MixerState& state() {
  static MixerState* s = new MixerState;
  return *s;
}

float unit(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

// Main thread only: the source is alive while it has voices.
void refresh(Voice& v) {
  const AudioSource& s = *v.source;
  v.gain = s.mute ? 0.0f : unit(s.volume) * v.volumeScale;
  v.pitch = s.pitch > 0.0f ? std::min(s.pitch, 3.0f) : 0.0f;
  if (!v.oneShot) v.loop = s.loop;
  v.music = s.bus == "music";
}

void syncListenerLocked(MixerState& st) {
  st.listenerVolume = unit(AudioListener::volume());
  st.listenerPaused = AudioListener::pause;
}

void ensureHook() {
  auto& st = state();
  if (st.hook) return;
  st.hook = Engine::get().addHook(Engine::Phase::AfterUpdate, [] { AudioMixer::advance(Time::unscaledDeltaTime()); });
}

void step(Voice& v, double seconds) {
  double n = double(v.clip->samples.size());
  v.position += seconds * v.clip->sampleRate * v.pitch;
  if (v.position >= n) {
    if (v.loop && n > 0.0) {
      v.position = std::fmod(v.position, n);
    } else {
      v.ended = true;
      v.position = n;
      return;
    }
  }
  double drift = v.position - v.cursor;
  if (v.loop) drift = std::remainder(drift, n);
  if (std::fabs(drift) > kDriftSeconds * v.clip->sampleRate) v.cursor = v.position;
}

void render(Voice& v, float* out, int frames, int sampleRate, float gain) {
  const auto& s = v.clip->samples;
  size_t n = s.size();
  double stepSize = double(v.clip->sampleRate) * v.pitch / sampleRate;
  double c = v.cursor;
  for (int i = 0; i < frames; ++i) {
    if (c >= double(n)) {
      if (!v.loop) break;
      c = std::fmod(c, double(n));
    }
    size_t k = size_t(c);
    size_t next = k + 1 < n ? k + 1 : (v.loop ? 0 : k);
    float x = s[k] + (s[next] - s[k]) * float(c - double(k));
    out[2 * i] += x * gain;
    out[2 * i + 1] += x * gain;
    c += stepSize;
  }
  v.cursor = c;
}

void limit(MixerState& st, float* out, int frames, int sampleRate) {
  float release = 1.0f - float(std::exp(-1.0 / (kReleaseSeconds * sampleRate)));
  float gain = st.limiterGain, lowest = gain;
  for (int i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    float peak = std::max(std::fabs(l), std::fabs(r));
    if (peak * gain > kCeiling) gain = kCeiling / peak;
    lowest = std::min(lowest, gain);
    l = std::clamp(l * gain, -kCeiling, kCeiling);
    r = std::clamp(r * gain, -kCeiling, kCeiling);
    gain += (1.0f - gain) * release;
  }
  st.limiterGain = gain;
  st.lastLimiterGain = lowest;
}

}  // namespace

void AudioMixer::mix(float* out, int frames, int sampleRate) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * size_t(frames), 0.0f);
  if (sampleRate <= 0) return;
  auto& st = state();
  std::lock_guard lock(st.mutex);
  if (st.silent || st.listenerPaused) return;
  for (Voice& v : st.voices)
    if (!v.paused)
      render(v, out, frames, sampleRate, v.gain * st.listenerVolume * (v.music ? st.musicVolume : st.effectsVolume));
  limit(st, out, frames, sampleRate);
}

void AudioMixer::setBusVolume(const std::string& bus, float volume) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  (bus == "music" ? st.musicVolume : st.effectsVolume) = unit(volume);
}

float AudioMixer::busVolume(const std::string& bus) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  return bus == "music" ? st.musicVolume : st.effectsVolume;
}

float AudioMixer::limiterGain() {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  return st.lastLimiterGain;
}

int AudioMixer::activeVoices() {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  return int(std::count_if(st.voices.begin(), st.voices.end(), [](const Voice& v) { return !v.ended && !v.paused; }));
}

void AudioMixer::setSilent(bool silent) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  st.silent = silent;
}

bool AudioMixer::silent() {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  return st.silent;
}

void AudioMixer::advance(float realSeconds) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  syncListenerLocked(st);
  for (Voice& v : st.voices) {
    if (v.ended) {
      v.drainLeft -= realSeconds;
      continue;
    }
    refresh(v);
    if (!v.paused && !st.listenerPaused) step(v, realSeconds);
  }
  std::erase_if(st.voices, [](const Voice& v) {
    return v.ended && (v.cursor >= double(v.clip->samples.size()) || v.drainLeft <= 0.0);
  });
}

void AudioMixer::reset() {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  st.voices.clear();
  st.silent = false;
  st.limiterGain = st.lastLimiterGain = 1.0f;
  st.musicVolume = st.effectsVolume = 1.0f;
  syncListenerLocked(st);
}

void AudioMixer::start(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot, float volumeScale) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return;
  ensureHook();
  auto& st = state();
  std::lock_guard lock(st.mutex);
  if (!oneShot) std::erase_if(st.voices, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
  Voice v;
  v.source = &source;
  v.clip = std::move(clip);
  v.oneShot = oneShot;
  v.volumeScale = volumeScale > 0.0f ? volumeScale : 0.0f;
  refresh(v);
  st.voices.push_back(std::move(v));
}

void AudioMixer::stop(const AudioSource& source) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  std::erase_if(st.voices, [&](const Voice& v) { return v.source == &source; });
}

void AudioMixer::setPaused(const AudioSource& source, bool paused) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  for (Voice& v : st.voices)
    if (v.source == &source) v.paused = paused;
}

bool AudioMixer::isPlaying(const AudioSource& source) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  return std::any_of(st.voices.begin(), st.voices.end(),
                     [&](const Voice& v) { return v.source == &source && !v.ended && !v.paused; });
}

float AudioMixer::time(const AudioSource& source) {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  for (const Voice& v : st.voices)
    if (v.source == &source && !v.oneShot && !v.ended) return float(v.position / v.clip->sampleRate);
  return 0.0f;
}

void AudioMixer::syncListener() {
  auto& st = state();
  std::lock_guard lock(st.mutex);
  syncListenerLocked(st);
}

}  // namespace hs
