#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Describe.h"

namespace hs {

// A mono sound held in memory. Clips are shared, loaded once and never
// changed afterwards, so the mixer thread can read them without copying.
class AudioClip {
public:
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;  // mono, -1..1
  // What the sound means, shown as a caption while it plays ("" for none):
  // the clip's "caption" in assets/sounds/clips.json.
  std::string caption;

  float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }

  // assets/sounds/<name>.wav when there is one (16-bit PCM), otherwise the
  // entry <name> of assets/sounds/clips.json, synthesized. Cached per name and
  // assets folder; nullptr with an error line when neither exists.
  static std::shared_ptr<AudioClip> load(const std::string& name);
  static void forgetCache();
};

// A clip field in a data file is the clip's name; null or "" is no clip.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static std::string typeName() { return "sound"; }
  static Json toJson(const std::shared_ptr<AudioClip>& c) { return c ? Json(c->name) : Json(nullptr); }
  static void fromJson(std::shared_ptr<AudioClip>& c, const Json& j, RefResolver*) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) c = nullptr;
    else if (j.is_string()) c = AudioClip::load(j.get<std::string>());
    else throw std::runtime_error("expected a clip name");
  }
  static void copy(const std::shared_ptr<AudioClip>& s, std::shared_ptr<AudioClip>& d, const CloneMap&) { d = s; }
};

}  // namespace hs
