/*
 * Loads sound clips by name and shares them through a cache guarded by a mutex. load() checks the
 * name, looks in the cache, then tries a wav file and after that the synth table, where samples
 * come from SynthCache or are rendered and kept there. The caption is read from the table in
 * either case, so a wav clip can have one too.
 */
#include "engine/audio/AudioClip.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/audio/SynthCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavReader.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

constexpr const char* kSynthTable = "sounds/clips";

struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<AudioClip>> clips;  // by assets folder + name
};

ClipCache& cache() {
  static ClipCache c;
  return c;
}

// Names come from data files and become file names: letters, digits, '_', '-' and ' ' only.
bool plainName(const std::string& name) {
  // The character rule leaves out '.' and '/', so a name can't lead out of the sounds folder.
  if (name.empty() || name.size() > 128) return false;
  for (unsigned char ch : name)
    if (!std::isalnum(ch) && ch != '_' && ch != '-' && ch != ' ') return false;
  return true;
}

// Makes a rejected name fit for a log line: at most 64 characters, with unprintable ones shown as
// '?'.
std::string printable(const std::string& name) {
  std::string out = name.substr(0, 64);
  for (char& ch : out)
    if (!std::isprint(static_cast<unsigned char>(ch))) ch = '?';
  return out;
}

std::shared_ptr<AudioClip> fromWav(const std::string& name) {
  std::string path = Assets::directory() + "/sounds/" + name + ".wav";
  // A missing file is no error here, as the synth table may still have the clip; a file that can't
  // be read is logged, and the table is tried as well.
  if (!std::filesystem::exists(path)) return nullptr;
  std::string error;
  auto wav = WavReader::readFile(path, error);
  if (!wav) {
    Log::error("AudioClip " + name + ": rejected " + path + ": " + error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = wav->sampleRate;
  clip->samples = std::move(wav->samples);
  return clip;
}

// The clip's entry in the synth table, or null (no table, no entry, a broken table).
const Json* tableEntry(const std::string& name) {
  if (!Assets::exists(kSynthTable)) return nullptr;
  const Json* table = nullptr;
  try {
    table = &Assets::read(kSynthTable);
  } catch (const DataError& e) {
    Log::error(std::string("AudioClip ") + name + ": " + e.what());
    return nullptr;
  }
  if (!table->is_object() || !table->contains(name)) return nullptr;
  // Points into the table that Assets::read returned by reference, so it is valid only as long as
  // that table is.
  return &(*table)[name];
}

std::string captionOf(const std::string& name) {
  const Json* entry = tableEntry(name);
  if (!entry || !entry->is_object() || !entry->contains("caption")) return "";
  const Json& c = (*entry)["caption"];
  return c.is_string() ? c.get<std::string>() : "";
}

std::shared_ptr<AudioClip> fromSynth(const std::string& name) {
  const Json* entry = tableEntry(name);
  if (!entry) return nullptr;
  std::optional<SynthCache::Samples> made = SynthCache::find(*entry);
  if (!made) {
    std::string error;
    auto synthesised = ClipSynth::render(*entry, error);
    if (!synthesised) {
      Log::error("AudioClip " + name + ": entry in " + kSynthTable + ".json: " + error);
      return nullptr;
    }
    made = SynthCache::Samples{synthesised->sampleRate, std::move(synthesised->samples)};
    // Kept before the samples are moved into the clip below, while they are still whole.
    SynthCache::keep(*entry, *made);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = made->sampleRate;
  clip->samples = std::move(made->samples);
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name) {
  if (!plainName(name)) {
    Log::error("AudioClip: \"" + printable(name) + "\" is not a clip name (letters, digits, '_', '-', ' ')");
    return nullptr;
  }
  auto& c = cache();
  // A plain name holds no newline, so the last newline in the key always parts folder from name.
  std::string key = Assets::directory() + "\n" + name;
  // Held through the whole load, so two threads asking for the same clip can't both build it;
  // other loads wait meanwhile.
  std::lock_guard lock(c.mutex);
  if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
  auto clip = fromWav(name);
  if (!clip) clip = fromSynth(name);
  if (!clip) {
    Log::error("AudioClip " + name + " not found: no sounds/" + name + ".wav and no entry in " + kSynthTable + ".json");
    return nullptr;
  }
  clip->caption = captionOf(name);
  // Only successes are cached: a name that failed is tried, and logged, again on the next call.
  c.clips.emplace(key, clip);
  return clip;
}

// Clips still held elsewhere live on through their shared pointers; a later load builds a new one.
void AudioClip::forgetCache() {
  std::lock_guard lock(cache().mutex);
  cache().clips.clear();
}

}  // namespace hs
