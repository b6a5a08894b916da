#include "engine/audio/SynthCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/BuildStamp.h"
#include "engine/platform/DataFolder.h"

namespace hs::SynthCache {
namespace {

constexpr char kMagic[8] = {'H', 'S', 'C', 'L', 'I', 'P', '1', '\n'};
constexpr size_t kHeader = sizeof kMagic + 2 * sizeof(std::uint32_t);

// Clips of one build live in a folder of their own; a new build clears the old folders away.
std::string folderOfThisBuild() { return "cache/clips/" + BuildStamp::hex(BuildStamp::hash(BuildStamp::program())); }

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
  if (Application::dataFolder().empty() || BuildStamp::program().empty()) return "";
  return folderOfThisBuild() + "/" + BuildStamp::hex(BuildStamp::hash(entry.dump())) + ".clip";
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
