/*
 * Keeps finished text layouts by key and drops unused ones by the frame number stamped on each at
 * its last use.
 */
#include "engine/render/UiTextCache.h"

#include <bit>
#include <cstdint>

namespace hs {

size_t UiTextCache::Hash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  for (float f : {k.width, k.height, k.size}) h = h * 1000003u ^ std::bit_cast<uint32_t>(f);
  return h * 2u + (k.bold ? 1u : 0u);
}

const TextLayout& UiTextCache::get(const Key& key, const std::function<TextLayout()>& make) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(key, Entry{make(), frame_}).first;
  it->second.frame = frame_;
  return it->second.layout;
}

void UiTextCache::nextFrame() {
  ++frame_;
  // Layouts used in the frame just ended have age 1 and stay; unsigned subtraction keeps ages
  // right when the counter wraps.
  std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.frame > 1; });
}

}  // namespace hs
