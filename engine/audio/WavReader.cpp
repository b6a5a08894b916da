/*
 * Reads 16-bit PCM WAV data into mono float samples. readFile() checks the size and loads the
 * bytes, and parse() walks the chunks: "fmt " must be accepted before "data" is decoded, and the
 * first "data" chunk ends the walk. Failures return nothing and leave a reason in `error`.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hs {
namespace {

// Larger files are not sound effects; refusing them keeps a bad asset from
// eating memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Going through uint8_t keeps bytes of 0x80 and above from being sign-extended. The caller must
// ensure four bytes exist at `at`.
uint32_t le32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
  return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

uint16_t le16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool readFormat(std::string_view chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) return (error = "fmt chunk too short", false);
  uint16_t tag = le16(chunk, 0);
  // WAVE_FORMAT_EXTENSIBLE carries PCM too; its sub-format sits at offset 24.
  if (tag == 0xFFFE && chunk.size() >= 26) tag = le16(chunk, 24);
  if (tag != 1) return (error = "not PCM (format " + std::to_string(tag) + ")", false);
  f.channels = le16(chunk, 2);
  f.sampleRate = int(le32(chunk, 4));
  f.blockAlign = le16(chunk, 12);
  f.bits = le16(chunk, 14);
  if (f.bits != 16) return (error = std::to_string(f.bits) + "-bit samples (only 16-bit is read)", false);
  if (f.channels != 1 && f.channels != 2) return (error = std::to_string(f.channels) + " channels", false);
  if (f.sampleRate < 1000 || f.sampleRate > 192000)
    return (error = "sample rate " + std::to_string(f.sampleRate), false);
  // Leaves only 2 or 4 as block size, so the divisions by it in decode() and parse() cannot meet
  // zero.
  if (f.blockAlign != f.channels * 2) return (error = "block size does not match the channels", false);
  return true;
}

// Averages the channels of each frame, so stereo becomes mono: samples 16384 and 0 give 0.5 and 0,
// hence 0.25.
std::vector<float> decode(std::string_view data, const Format& f) {
  size_t frames = data.size() / size_t(f.blockAlign);
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    float sum = 0.0f;
    for (int c = 0; c < f.channels; ++c) sum += float(int16_t(le16(data, i * f.blockAlign + size_t(c) * 2))) / 32768.0f;
    out[i] = sum / float(f.channels);
  }
  return out;
}

}  // namespace

std::optional<WavData> WavReader::parse(std::string_view b, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  Format format;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string_view id = b.substr(at, 4);
    uint32_t size = le32(b, at + 4);
    // Compared by subtraction, which cannot wrap because the loop guarantees `at + 8 <= b.size()`;
    // adding a huge `size` to `at` could overflow where size_t has 32 bits.
    if (size > b.size() - at - 8) {
      error = "chunk '" + std::string(id) + "' runs past the end of the file";
      return std::nullopt;
    }
    std::string_view body = b.substr(at + 8, size);
    if (id == "fmt ") {
      if (!readFormat(body, format, error)) return std::nullopt;
      haveFormat = true;
    } else if (id == "data") {
      // Without a format the block size is still 0, and the remainder below would divide by it.
      if (!haveFormat) {
        error = "data chunk before the fmt chunk";
        return std::nullopt;
      }
      if (body.size() % size_t(format.blockAlign) != 0) {
        error = "data chunk ends inside a sample frame";
        return std::nullopt;
      }
      return WavData{format.sampleRate, decode(body, format)};
    }
    // A chunk of 5 bytes advances by 14: header, body and one pad byte. Unknown chunks are skipped
    // this way.
    at += 8 + size + (size & 1u);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no fmt chunk";
  return std::nullopt;
}

std::optional<WavData> WavReader::readFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing file through `ec` instead of throwing.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // The view into this temporary string lasts until parse() returns, and the result owns its
  // samples.
  return parse(bytes.str(), error);
}

}  // namespace hs
