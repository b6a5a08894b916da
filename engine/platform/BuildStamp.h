#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hs {

// What caches in the data folder file their entries under: a hash of what an
// entry was made from and of the program that made it, so a changed entry or
// a new build of the game never reads an old one.
namespace BuildStamp {

constexpr std::uint64_t kHashStart = 1469598103934665603ull;

// FNV-1a of the bytes, continuing from `h`.
std::uint64_t hash(std::string_view bytes, std::uint64_t h = kHashStart);
// Sixteen lower-case hex digits.
std::string hex(std::uint64_t h);
// The running program's path, size and time ("" when it cannot be read):
// a rebuilt game is a new program.
const std::string& program();

}  // namespace BuildStamp
}  // namespace hs
