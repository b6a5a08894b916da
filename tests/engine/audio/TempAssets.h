/*
 * Lets a test feed the engine files of its own by redirecting the process-wide Assets directory
 * for the lifetime of one object. Nested instances must end in reverse order of creation, since
 * each puts back the directory it found.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Assets.h"

namespace hs::test {

// A throwaway assets folder with a sounds/ directory; the real folder is
// restored when it goes out of scope.
class TempAssets {
 public:
  TempAssets() : previous_(Assets::directory()) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("hs-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "sounds");
    Assets::setDirectory(dir_.string());
  }
  ~TempAssets() {
    Assets::setDirectory(previous_);
    // The overload with an error code keeps a failed delete from throwing out of the destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would restore the directory and delete the folder a second time.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};

}  // namespace hs::test
