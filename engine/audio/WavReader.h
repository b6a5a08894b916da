#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Decoded 16-bit PCM: mono samples in -1..1 (stereo is averaged down).
struct WavData {
  int sampleRate = 0;
  std::vector<float> samples;
};

// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo. Anything else,
// or a file whose chunks do not add up, is rejected with the reason.
class WavReader {
public:
  static std::optional<WavData> parse(std::string_view bytes, std::string& error);
  static std::optional<WavData> readFile(const std::string& path, std::string& error);
};

}  // namespace hs
