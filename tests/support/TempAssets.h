#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Assets.h"

namespace hs::test {

// A throwaway assets folder; the real one comes back
// when this goes away.
class TempAssets {
public:
  explicit TempAssets(const std::string& label)
      : previous_(Assets::directory()),
        dir_(std::filesystem::temp_directory_path() / ("hs-" + label + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Assets::setDirectory(dir_.string());
  }
  ~TempAssets() {
    Assets::setDirectory(previous_);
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
    std::ofstream(file) << text;
    Assets::forgetCache();
  }
  std::string file(const std::string& asset) const { return (dir_ / (asset + ".json")).string(); }

private:
  std::string previous_;
  std::filesystem::path dir_;
};

}  // namespace hs::test
