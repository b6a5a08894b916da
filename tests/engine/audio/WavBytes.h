/*
 * Builds WAV files in memory as byte strings, from integers through chunks to the whole file.
 * wavFile() joins the pieces into a valid 16-bit PCM file, while a test that wants a broken one
 * calls the lower pieces with an odd value or order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hs::test {

// Little-endian pieces of a RIFF/WAVE file, so a test can build good files
// and break them in exactly one place.
inline void put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}

inline void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

inline std::string chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  put32(out, uint32_t(body.size()));
  out += body;
  // Chunks start on even offsets, and the pad byte is not counted in the size: "abc" is stored
  // with size 3 but takes 4 bytes.
  if (body.size() & 1u) out += '\0';
  return out;
}

inline std::string fmtBody(int channels, int rate, int bits = 16, int format = 1) {
  std::string f;
  put16(f, uint16_t(format));
  put16(f, uint16_t(channels));
  put32(f, uint32_t(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  put32(f, uint32_t(rate * channels * bits / 8));
  put16(f, uint16_t(channels * bits / 8));
  put16(f, uint16_t(bits));
  return f;
}

inline std::string pcm16(const std::vector<int16_t>& values) {
  std::string d;
  for (int16_t v : values) put16(d, uint16_t(v));
  return d;
}

inline std::string riff(const std::string& chunks) {
  std::string out = "RIFF";
  // The 4 counts the "WAVE" tag, which comes after the size field.
  put32(out, uint32_t(4 + chunks.size()));
  return out + "WAVE" + chunks;
}

// Interleaved samples when stereo.
inline std::string wavFile(int channels, int rate, const std::vector<int16_t>& values) {
  return riff(chunk("fmt ", fmtBody(channels, rate)) + chunk("data", pcm16(values)));
}

}  // namespace hs::test
