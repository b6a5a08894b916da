#include "engine/audio/SynthCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"

namespace hs::SynthCache {
namespace {

constexpr char kMagic[8] = {'H', 'S', 'C', 'L', 'I', 'P', '1', '\n'};
constexpr size_t kHeader = sizeof kMagic + 2 * sizeof(std::uint32_t);

std::uint64_t fnv(std::uint64_t h, const std::string& s) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The running program's size and time: a rebuilt synthesiser is a new program.
const std::string& programStamp() {
  static const std::string stamp = [] {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
    auto size = std::filesystem::file_size(exe, ec);
    auto time = std::filesystem::last_write_time(exe, ec).time_since_epoch().count();
    return ec ? std::string() : exe.string() + ":" + std::to_string(size) + ":" + std::to_string(time);
  }();
  return stamp;
}

std::string hex(std::uint64_t h) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Clips of one build live in a folder of their own; a new build clears the old folders away.
std::string folderOfThisBuild() { return "cache/clips/" + hex(fnv(1469598103934665603ull, programStamp())); }

void dropOtherBuilds() {
  static std::string doneIn;  // once a run for each data folder
  if (doneIn == Application::dataFolder()) return;
  doneIn = Application::dataFolder();
  std::string mine = DataFolder::path(folderOfThisBuild()), all = DataFolder::path("cache/clips");
  std::error_code ec;
  if (all.empty()) return;
  for (const auto& e : std::filesystem::directory_iterator(all, ec))
    if (e.path() != std::filesystem::path(mine)) std::filesystem::remove_all(e.path(), ec);
}

}  // namespace

std::string fileFor(const nlohmann::json& entry) {
  if (Application::dataFolder().empty() || programStamp().empty()) return "";
  return folderOfThisBuild() + "/" + hex(fnv(1469598103934665603ull, entry.dump())) + ".clip";
}

std::optional<Samples> find(const nlohmann::json& entry) {
  std::string name = fileFor(entry);
  if (name.empty()) return std::nullopt;
  std::optional<std::string> bytes = DataFolder::read(name);
  if (!bytes || bytes->size() < kHeader || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  std::uint32_t rate = 0, count = 0;
  std::memcpy(&rate, bytes->data() + sizeof kMagic, sizeof rate);
  std::memcpy(&count, bytes->data() + sizeof kMagic + sizeof rate, sizeof count);
  if (rate == 0 || bytes->size() != kHeader + static_cast<size_t>(count) * sizeof(float)) return std::nullopt;
  Samples s;
  s.sampleRate = static_cast<int>(rate);
  s.samples.resize(count);
  std::memcpy(s.samples.data(), bytes->data() + kHeader, static_cast<size_t>(count) * sizeof(float));
  return s;
}

void keep(const nlohmann::json& entry, const Samples& made) {
  std::string name = fileFor(entry);
  if (name.empty() || made.sampleRate <= 0) return;
  dropOtherBuilds();
  auto rate = static_cast<std::uint32_t>(made.sampleRate);
  auto count = static_cast<std::uint32_t>(made.samples.size());
  std::string bytes(kMagic, sizeof kMagic);
  bytes.append(reinterpret_cast<const char*>(&rate), sizeof rate);
  bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
  bytes.append(reinterpret_cast<const char*>(made.samples.data()), made.samples.size() * sizeof(float));
  DataFolder::write(name, bytes);
}

}  // namespace hs::SynthCache
