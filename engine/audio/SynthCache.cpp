/*
 * Stores rendered clips through BuildCache, keyed by the entry's JSON text. A file is the sample
 * rate and the sample count, then the raw floats, all in the machine's own byte order. keep() and
 * find() must agree on this layout.
 */
#include "engine/audio/SynthCache.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/BuildCache.h"

namespace hs::SynthCache {
namespace {

constexpr const char* kKind = "clips";
constexpr size_t kHeader = 2 * sizeof(std::uint32_t);  // sample rate, sample count

}  // namespace

// dump() writes object keys in sorted order, so reordering an entry's keys still finds the same
// file.
std::string fileFor(const nlohmann::json& entry) { return BuildCache::fileFor(kKind, entry.dump()); }

std::optional<Samples> find(const nlohmann::json& entry) {
  std::optional<std::string> bytes = BuildCache::find(kKind, entry.dump());
  if (!bytes || bytes->size() < kHeader) return std::nullopt;
  std::uint32_t rate = 0, count = 0;
  std::memcpy(&rate, bytes->data(), sizeof rate);
  std::memcpy(&count, bytes->data() + sizeof rate, sizeof count);
  // The size must match exactly: 100 samples need 408 bytes. This also stops a damaged count from
  // causing a huge allocation.
  if (rate == 0 || bytes->size() != kHeader + static_cast<size_t>(count) * sizeof(float)) return std::nullopt;
  Samples s;
  s.sampleRate = static_cast<int>(rate);
  s.samples.resize(count);
  std::memcpy(s.samples.data(), bytes->data() + kHeader, static_cast<size_t>(count) * sizeof(float));
  return s;
}

void keep(const nlohmann::json& entry, const Samples& made) {
  // find() refuses rate 0, so such a clip is not written.
  if (made.sampleRate <= 0) return;
  auto rate = static_cast<std::uint32_t>(made.sampleRate);
  auto count = static_cast<std::uint32_t>(made.samples.size());
  std::string bytes;
  bytes.append(reinterpret_cast<const char*>(&rate), sizeof rate);
  bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
  bytes.append(reinterpret_cast<const char*>(made.samples.data()), made.samples.size() * sizeof(float));
  BuildCache::keep(kKind, entry.dump(), bytes);
}

}  // namespace hs::SynthCache
