/*
 * Feeds WavReader files built in memory and checks the mono float samples it returns or the reason
 * it gives for refusing. Good files cover scaling, stereo mixing and skipped chunks, and a table
 * of bad ones covers the refusals. A refused file gives an empty result and leaves its reason in
 * the error string.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavReader.h"
#include "tests/engine/audio/WavBytes.h"

namespace hs {
namespace {

using namespace hs::test;

TEST(WavReaderTest, ReadsMonoSamplesAsUnitFloats) {
  std::string error;
  auto wav = WavReader::parse(wavFile(1, 11025, {0, 16384, -32768, 32767}), error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->sampleRate, 11025);
  ASSERT_EQ(wav->samples.size(), 4u);
  EXPECT_FLOAT_EQ(wav->samples[0], 0.0f);
  EXPECT_FLOAT_EQ(wav->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(wav->samples[2], -1.0f);
  // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 gives about 0.99997 and
  // needs a tolerance.
  EXPECT_NEAR(wav->samples[3], 1.0f, 1e-4);
}

TEST(WavReaderTest, AveragesStereoToMono) {
  std::string error;
  // Frames (L, R): (16384, 0) and (-16384, -16384).
  auto wav = WavReader::parse(wavFile(2, 22050, {16384, 0, -16384, -16384}), error);
  ASSERT_TRUE(wav) << error;
  ASSERT_EQ(wav->samples.size(), 2u);
  // Each frame becomes the mean of its two channels: (0.5 + 0) / 2 = 0.25, then (-0.5 - 0.5) / 2 =
  // -0.5.
  EXPECT_FLOAT_EQ(wav->samples[0], 0.25f);
  EXPECT_FLOAT_EQ(wav->samples[1], -0.5f);
}

TEST(WavReaderTest, SkipsOtherChunksIncludingOddSizedPaddedOnes) {
  std::string error;
  // The LIST body has 3 bytes and a pad byte. A reader that moved on by 3 would take the pad for
  // the start of the next chunk id and lose the fmt chunk.
  std::string file = riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(1, 8000)) + chunk("fact", "1234") +
                          chunk("data", pcm16({8192, -8192})));
  auto wav = WavReader::parse(file, error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->sampleRate, 8000);
  EXPECT_EQ(wav->samples, (std::vector<float>{0.25f, -0.25f}));
}

TEST(WavReaderTest, RejectsMalformedFilesWithAReason) {
  std::string good = wavFile(1, 22050, {1, 2, 3, 4});
  std::string truncatedData = good.substr(0, good.size() - 2);  // the data chunk claims 8 bytes, 6 remain
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Each reason is a fragment to be found in the message, so the wording around it may change. The
  // short fmt body passes its length of 4 because it contains zero bytes, where a plain C string
  // would end. Three stereo values make 6 bytes, one 4-byte frame and half of another.
  const Case cases[] = {
      {"empty", "", "RIFF/WAVE"},
      {"not RIFF", "RIFX" + good.substr(4), "RIFF/WAVE"},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), "RIFF/WAVE"},
      {"8-bit", riff(chunk("fmt ", fmtBody(1, 22050, 8)) + chunk("data", "\x01\x02")), "8-bit"},
      {"3 channels", riff(chunk("fmt ", fmtBody(3, 22050)) + chunk("data", pcm16({1, 2, 3}))), "3 channels"},
      {"compressed", riff(chunk("fmt ", fmtBody(1, 22050, 16, 2)) + chunk("data", pcm16({1}))), "not PCM"},
      {"sample rate 0", riff(chunk("fmt ", fmtBody(1, 0)) + chunk("data", pcm16({1}))), "sample rate"},
      {"short fmt", riff(chunk("fmt ", std::string("\x01\x00\x01\x00", 4)) + chunk("data", pcm16({1}))),
       "fmt chunk too short"},
      {"data first", riff(chunk("data", pcm16({1})) + chunk("fmt ", fmtBody(1, 22050))), "before the fmt"},
      {"no data", riff(chunk("fmt ", fmtBody(1, 22050))), "no data chunk"},
      {"no fmt", riff(chunk("LIST", "abcd")), "no fmt chunk"},
      {"chunk past the end", truncatedData, "past the end"},
      {"half a stereo frame", riff(chunk("fmt ", fmtBody(2, 22050)) + chunk("data", pcm16({1, 2, 3}))),
       "inside a sample frame"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the one before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(WavReader::parse(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(WavReaderTest, MissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(WavReader::readFile("/nonexistent/dir/none.wav", error));
  EXPECT_EQ(error, "cannot be read");
}

}  // namespace
}  // namespace hs
