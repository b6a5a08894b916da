#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Log.h"

// Log lines are kept for the code that reads them, not printed at every input.
inline void quietLog() {
  static const bool once = [] {
    hs::Log::setEcho(false);
    return true;
  }();
  (void)once;
}

// A scratch folder for one fuzzing process, emptied at each input.
inline std::filesystem::path fuzzFolder(const std::string& label) {
  static const auto dir =
      std::filesystem::temp_directory_path() / ("hs-fuzz-" + label + "-" + std::to_string(::getpid()));
  return dir;
}

inline void resetFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
}
