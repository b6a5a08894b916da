/*
 * Keeps one process-wide list of captions, each with the real time it runs out. Nothing ticks the
 * list: heard(), showing() and revision() drop expired entries when called, and each change raises
 * the revision counter.
 */
#include "engine/audio/Captions.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace hs {
namespace {

struct Shown {
  std::string text;
  double until = 0.0;
};

std::vector<Shown>& shown() {
  static std::vector<Shown> s;
  return s;
}

unsigned& revisionCount() {
  static unsigned r = 0;
  return r;
}

void dropExpired(double now) {
  auto& s = shown();
  auto gone = std::remove_if(s.begin(), s.end(), [now](const Shown& c) { return c.until <= now; });
  if (gone == s.end()) return;
  s.erase(gone, s.end());
  ++revisionCount();
}

}  // namespace

// Does not look at `enabled`, so captions heard while switched off appear if switched on in time.
void Captions::heard(const AudioClip& clip) {
  if (clip.caption.empty()) return;
  double now = Time::realtimeSinceStartup();
  dropExpired(now);
  // A 1 s clip shows for 3 s, a 10 s clip for 6 s.
  double until = now + std::clamp(clip.length(), holdSeconds, longestSeconds);
  auto& s = shown();
  // Removing and re-adding moves a repeated caption to the newest end.
  s.erase(std::remove_if(s.begin(), s.end(), [&](const Shown& c) { return c.text == clip.caption; }), s.end());
  s.push_back({clip.caption, until});
  ++revisionCount();
  if (s.size() > maxShown) s.erase(s.begin(), s.end() - static_cast<long>(maxShown));
}

std::vector<std::string> Captions::showing() {
  std::vector<std::string> out;
  if (!enabled) return out;
  dropExpired(Time::realtimeSinceStartup());
  for (const Shown& c : shown()) out.push_back(c.text);
  return out;
}

unsigned Captions::revision() {
  dropExpired(Time::realtimeSinceStartup());
  return revisionCount();
}

void Captions::reset() {
  shown().clear();
  ++revisionCount();
}

}  // namespace hs
