/*
 * Poses an object's parts from keyed tables on request, and reads and writes those tables as JSON.
 * play stores the clamped time, picks the clip named by state and hands it to pose, which blends
 * the two keys around that moment for each track. Loading sorts the keys, which the search in pose
 * depends on; code that fills clips directly must keep them sorted too.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace hs {

const AnimationClip* Animator::currentClip() const {
  for (const auto& c : clips)
    if (c.name == state) return &c;
  // A state that names no clip falls back to the first one, just as an empty state does. Null
  // comes back only when there are no clips.
  return clips.empty() ? nullptr : &clips.front();
}

void Animator::play(int layer, float t) {
  if (layer != 0) return;
  normalizedTime_ = std::clamp(t, 0.0f, 1.0f);
  // A normalized time of 0.5 in a clip of length 2 poses it at 1 second.
  if (const AnimationClip* clip = currentClip()) pose(*clip, normalizedTime_ * clip->length);
}

void Animator::play(const std::string& stateName, int layer, float t) {
  state = stateName;
  play(layer, t);
}

void Animator::pose(const AnimationClip& clip, float seconds) {
  for (const PoseTrack& track : clip.tracks) {
    if (track.keys.empty()) continue;
    GameObject* part = track.path == "." ? gameObject() : gameObject()->find(track.path);
    // A track whose part is not found is skipped, and the other tracks still apply.
    if (!part) continue;
    // Finds the first key at or after the asked time. With keys at 0, 1 and 3 and a time of 1.5, b
    // is the key at 3, a the one at 1, and f is 0.25. Before the first key or past the last, a and
    // b are the same key, so that pose holds.
    auto next = std::lower_bound(track.keys.begin(), track.keys.end(), seconds,
                                 [](const PoseKey& k, float s) { return k.time < s; });
    const PoseKey& b = next == track.keys.end() ? track.keys.back() : *next;
    const PoseKey& a = next == track.keys.begin() ? b : *(next - 1);
    float span = b.time - a.time;
    // A zero span, from a single key or two at the same time, takes b whole instead of dividing by
    // zero.
    float f = span > 0.0f ? std::clamp((seconds - a.time) / span, 0.0f, 1.0f) : 1.0f;
    Transform& tr = part->transform();
    // A channel is written only when both keys carry it; otherwise the part keeps its current
    // value.
    if (a.hasPosition && b.hasPosition) tr.localPosition = glm::mix(a.position, b.position, f);
    if (a.hasRotation && b.hasRotation)
      tr.localRotation = glm::slerp(Transform::fromEuler(a.euler), Transform::fromEuler(b.euler), f);
  }
}

// Stores position and rotation only for keys that have them, so on reading, the presence of the
// member restores the matching flag.
template <>
struct FieldCodec<AnimationClip> {
  static Json toJson(const AnimationClip& c) {
    Json tracks = Json::array();
    for (const auto& t : c.tracks) {
      Json keys = Json::array();
      for (const auto& k : t.keys) {
        Json key = {{"t", k.time}};
        if (k.hasPosition) key["position"] = FieldCodec<glm::vec3>::toJson(k.position);
        if (k.hasRotation) key["rotation"] = FieldCodec<glm::vec3>::toJson(k.euler);
        keys.push_back(key);
      }
      tracks.push_back({{"path", t.path}, {"keys", keys}});
    }
    return {{"name", c.name}, {"length", c.length}, {"tracks", tracks}};
  }
  static void fromJson(AnimationClip& c, const Json& j, RefResolver* r) {
    c.name = j.at("name").get<std::string>();
    c.length = j.value("length", 1.0f);
    // The negated comparison also refuses NaN, which a plain "<= 0" test would let through.
    if (!(c.length > 0.0f)) throw std::runtime_error("a clip's length must be above 0");
    c.tracks.clear();
    for (const auto& t : j.at("tracks")) {
      PoseTrack track;
      track.path = t.at("path").get<std::string>();
      for (const auto& k : t.at("keys")) {
        PoseKey key;
        key.time = k.at("t").get<float>();
        if (k.contains("position")) {
          key.hasPosition = true;
          FieldCodec<glm::vec3>::fromJson(key.position, k["position"], r);
        }
        if (k.contains("rotation")) {
          key.hasRotation = true;
          FieldCodec<glm::vec3>::fromJson(key.euler, k["rotation"], r);
        }
        track.keys.push_back(key);
      }
      // pose searches the keys by bisection, so they are ordered here whatever order the data
      // lists them in.
      std::sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
      c.tracks.push_back(std::move(track));
    }
  }
  // Tracks name their parts by path rather than by pointer, so a clone needs no remapping.
  static void copy(const AnimationClip& s, AnimationClip& d, const CloneMap&) { d = s; }
};

namespace {
const bool registered =
    describe<Animator>("Animator").field("clips", &Animator::clips).field("state", &Animator::state).done();
}

}  // namespace hs
