/*
 * Loads JSON files by asset name and keeps the parsed documents in a cache. A read goes from cache
 * lookup through name check, file, parser and depth check, and only a document that passes them
 * all is stored, so a failed read is tried again next time. Failures surface as DataError with the
 * file or asset name in front.
 */
#include "engine/platform/Assets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/JsonDepth.h"

namespace hs {
namespace {

std::string& assetsDir() {
  static std::string dir = HS_ASSETS_DIR;
  return dir;
}

std::map<std::string, Json>& cache() {
  static std::map<std::string, Json> c;
  return c;
}

// Asset names are plain relative paths inside assets/; nothing may step out.
bool safeAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  std::filesystem::path p(name);
  // Whole path parts are compared: "a/../b" is refused, "a..b" is accepted.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

DataError::DataError(const std::string& f, const std::string& w, const std::string& what)
    : std::runtime_error(f + ": " + (w.empty() ? "" : w + ": ") + what), file(f), where(w), problem(what) {}

std::string Assets::directory() { return assetsDir(); }

void Assets::setDirectory(const std::string& dir) {
  assetsDir() = dir;
  // The cache is keyed by asset name alone, so entries from the old directory would otherwise
  // answer for the new one.
  forgetCache();
}

void Assets::forgetCache() { cache().clear(); }

std::string Assets::fileOf(const std::string& assetName) { return assetsDir() + "/" + assetName + ".json"; }

std::string Assets::locate(const std::string& requested, const std::string& executable) {
  if (!requested.empty()) return requested;
  if (!executable.empty()) {
    std::filesystem::path installed = std::filesystem::path(executable).parent_path() / ".." / "share" / "heavysite";
    std::error_code ec;
    // The scenes folder marks a real installation. For /opt/bin/heavysite this tests
    // /opt/bin/../share/heavysite/scenes and returns /opt/share/heavysite.
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed.lexically_normal().string();
  }
  return HS_ASSETS_DIR;
}

bool Assets::exists(const std::string& assetName) {
  return safeAssetName(assetName) && std::filesystem::exists(fileOf(assetName));
}

const Json& Assets::read(const std::string& assetName) {
  auto it = cache().find(assetName);
  if (it != cache().end()) return it->second;
  std::string file = fileOf(assetName);
  // Checked before the file is opened; building the path above touches nothing on disk.
  if (!safeAssetName(assetName)) throw DataError(assetName, "", "not an asset name");
  std::ifstream in(file);
  if (!in) throw DataError(file, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value instead of throwing.
  Json doc = Json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions on, for the position of the error.
    try {
      Json again = Json::parse(text.str());
    } catch (const std::exception& e) {
      throw DataError(file, "", std::string("malformed JSON: ") + e.what());
    }
  }
  if (jsonDeeperThan(doc, kMaxDepth))
    throw DataError(file, "", "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels");
  // Map nodes don't move, so the returned reference holds while other assets load, until
  // forgetCache or setDirectory clears the cache.
  return cache().emplace(assetName, std::move(doc)).first->second;
}

}  // namespace hs
