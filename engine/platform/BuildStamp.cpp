/*
 * Supplies the hash, its text form and the identity of the running executable, from which cache
 * names can be built.
 */
#include "engine/platform/BuildStamp.h"

#include <cstdio>
#include <filesystem>

namespace hs::BuildStamp {

std::uint64_t hash(std::string_view bytes, std::uint64_t h) {
  // Multiplication wraps at 64 bits by design. Hashing "ab" equals hashing "b" from the hash of
  // "a".
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hex(std::uint64_t h) {
  // Sixteen digits and the terminator; small values are padded with zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

const std::string& program() {
  // Worked out once, on the first call, and kept for the whole run.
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

}  // namespace hs::BuildStamp
