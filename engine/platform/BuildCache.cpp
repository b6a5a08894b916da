/*
 * Stores and retrieves generated bytes in files named by hashes of the running program and of the
 * source they were made from. Both keep and find get the name from fileFor, and an empty name
 * turns caching off. A file is an eight-byte mark, a checksum and the body; find returns the body
 * only when mark and checksum agree, and otherwise reports a miss.
 */
#include "engine/platform/BuildCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/platform/Application.h"
#include "engine/platform/BuildStamp.h"
#include "engine/platform/DataFolder.h"

namespace hs::BuildCache {
namespace {

constexpr char kMagic[8] = {'H', 'S', 'C', 'A', 'C', 'H', 'E', '1'};
// 8 + 8 = 16 bytes, so a body of 100 bytes makes a file of 116.
constexpr size_t kHeader = sizeof kMagic + sizeof(std::uint64_t);
std::string kindFolder(std::string_view kind) { return "cache/" + std::string(kind); }
std::string buildFolder(std::string_view kind) {
  return kindFolder(kind) + "/" + BuildStamp::hex(BuildStamp::hash(BuildStamp::program()));
}

// Once a run for each kind and data folder.
void dropOtherBuilds(std::string_view kind) {
  static std::set<std::string> done;
  // The insert fails when this pair was handled before, which limits the directory scan to the
  // first write. The line break keeps folder and kind apart in the key.
  if (!done.insert(Application::dataFolder() + "\n" + std::string(kind)).second) return;
  std::string mine = DataFolder::path(buildFolder(kind)), all = DataFolder::path(kindFolder(kind));
  if (all.empty()) return;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(all, ec))
    if (e.path() != std::filesystem::path(mine)) std::filesystem::remove_all(e.path(), ec);
}

}  // namespace

std::string fileFor(std::string_view kind, std::string_view source) {
  // Without a program stamp, different builds would share one folder, so nothing is cached then.
  if (Application::dataFolder().empty() || BuildStamp::program().empty()) return "";
  return buildFolder(kind) + "/" + BuildStamp::hex(BuildStamp::hash(source)) + ".bin";
}

std::optional<std::string> find(std::string_view kind, std::string_view source) {
  std::string name = fileFor(kind, source);
  if (name.empty() || !DataFolder::exists(name)) return std::nullopt;
  std::optional<std::string> bytes = DataFolder::read(name);
  // The size is tested first, so that the mark and checksum reads stay inside the data; a file of
  // exactly 16 bytes is an empty body.
  if (!bytes || bytes->size() < kHeader || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  std::uint64_t sum = 0;
  // Copied instead of cast, because the bytes in the string need not be aligned for a 64-bit
  // value.
  std::memcpy(&sum, bytes->data() + sizeof kMagic, sizeof sum);
  std::string_view body = std::string_view(*bytes).substr(kHeader);
  if (BuildStamp::hash(body) != sum) return std::nullopt;
  return std::string(body);
}

void keep(std::string_view kind, std::string_view source, std::string_view bytes) {
  std::string name = fileFor(kind, source);
  if (name.empty()) return;
  dropOtherBuilds(kind);
  std::uint64_t sum = BuildStamp::hash(bytes);
  std::string file(kMagic, sizeof kMagic);
  // Written in the machine's own byte order, just as find reads it back.
  file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  file.append(bytes);
  DataFolder::replace(name, file);
}

}  // namespace hs::BuildCache
