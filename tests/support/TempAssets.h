/*
 * Points the asset lookup at a private temporary folder for the object's lifetime. Each object
 * remembers the directory it replaced, so overlapping ones must be destroyed in reverse order of
 * creation. Writing a file also drops the asset cache, so that later loads do not get old content.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/platform/Assets.h"

namespace hs::test {

// A throwaway assets folder; the real one comes back
// when this goes away.
class TempAssets {
public:
  explicit TempAssets(const std::string& label = "assets") : previous_(Assets::directory()) {
    static int counter = 0;  // two folders may be alive at once
    std::string name = "hs-";
    // The process id separates test processes running at once; the second default folder in
    // process 4321 is `hs-assets-4321-2`.
    name.append(label).append("-").append(std::to_string(::getpid())).append("-").append(std::to_string(++counter));
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Assets::setDirectory(dir_.string());
  }
  ~TempAssets() {
    Assets::setDirectory(previous_);
    // With an error code, a failed removal is not thrown, which in a destructor would end the
    // process.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes assets/<asset>.json (folders made as needed).
  void write(const std::string& asset, const nlohmann::json& doc) const { writeText(asset, doc.dump()); }
  void writeText(const std::string& asset, const std::string& text) const {
    std::filesystem::path file = dir_ / (asset + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, before the cache is dropped.
    std::ofstream(file) << text;
    Assets::forgetCache();
  }
  // Any file, named with its ending ("sounds/Beep.wav").
  void writeFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Assets::forgetCache();
  }
  std::string file(const std::string& asset) const { return (dir_ / (asset + ".json")).string(); }
  const std::filesystem::path& dir() const { return dir_; }

private:
  std::string previous_;
  std::filesystem::path dir_;
};

}  // namespace hs::test
