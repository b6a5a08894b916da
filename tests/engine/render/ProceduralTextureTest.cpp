/*
 * Checks the named texture patterns as raw RGBA bytes, without a graphics context. Generated
 * pixels must tile, be opaque and come out the same each time. That sameness is what lets the
 * later tests compare a stored texture with a fresh one: made() reads pixels kept in the build
 * cache when they have the right size, and otherwise generates and files them. The cache tests
 * therefore run in a data folder of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/BuildCache.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "tests/support/RunGame.h"

namespace {

using hs::ProceduralTexture;
constexpr int N = ProceduralTexture::kSize;

float lum(const std::vector<std::uint8_t>& px, int x, int y) {
  // Pixels lie row by row, four bytes each, so (2, 1) starts at byte (N + 2) * 4. Both coordinates
  // must be within 0 to N - 1, as nothing is checked here. The result runs from 0 to 1 and leaves
  // alpha out.
  const std::uint8_t* p = &px[(static_cast<size_t>(y) * N + x) * 4];
  return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}

class Textures : public ::testing::TestWithParam<const char*> {};

TEST_P(Textures, TileSeamlesslyAndLeaveTheHueToTheMaterial) {
  std::vector<std::uint8_t> px = ProceduralTexture::generate(GetParam());
  ASSERT_EQ(px.size(), static_cast<size_t>(N) * N * 4);
  // Across the seam (last column to the first, last row to the first) the
  // pattern changes no more than it does between neighbours inside.
  auto columnStep = [&](int a, int b) {
    double d = 0;
    // Summed along the whole column, so a step can reach N; one noisy pixel counts for little, a
    // visible line for much.
    for (int y = 0; y < N; ++y) d += std::abs(lum(px, a, y) - lum(px, b, y));
    return d;
  };
  auto rowStep = [&](int a, int b) {
    double d = 0;
    for (int x = 0; x < N; ++x) d += std::abs(lum(px, x, a) - lum(px, x, b));
    return d;
  };
  double inside = 0;
  // Keeps the largest step between neighbours, because patterns with hard edges, such as a
  // checker, may change just as sharply at the seam.
  for (int i = 0; i + 1 < N; ++i) inside = std::max({inside, columnStep(i, i + 1), rowStep(i, i + 1)});
  double seam = std::max(columnStep(N - 1, 0), rowStep(N - 1, 0));
  double mean = 0, lo = 1, hi = 0;
  for (int y = 0; y < N; ++y) {
    for (int x = 0; x < N; ++x) {
      float l = lum(px, x, y);
      mean += l;
      lo = std::min<double>(lo, l);
      hi = std::max<double>(hi, l);
    }
  }
  mean /= N * N;
  // With a largest inside step of 10, the seam may reach 10 * 1.05 + 0.5 = 11. The fixed half
  // leaves room for very soft patterns, where 5 percent of the step would be next to nothing.
  EXPECT_LE(seam, inside * 1.05 + 0.5) << "seam " << seam << " vs inside " << inside;
  EXPECT_GT(hi - lo, 0.05) << "a pattern, not a flat colour";
  // The pattern is kept from being so dark that it would swamp the material's colour.
  EXPECT_GT(mean, 0.25);
  EXPECT_LE(mean, 1.0);
  for (size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(px[i], 255) << "opaque";
}

INSTANTIATE_TEST_SUITE_P(Named, Textures,
                         ::testing::Values("dirt", "grass", "checker", "stripes", "asphalt", "concrete", "sand",
                                           "metal", "wood", "gravel", "mud"));

TEST(ProceduralTexture, UnknownNamesArePlainWhiteAndPatternsRepeatExactly) {
  EXPECT_FALSE(ProceduralTexture::known("marble"));
  std::vector<std::uint8_t> white = ProceduralTexture::generate("marble");
  for (std::uint8_t b : white) ASSERT_EQ(b, 255);
  EXPECT_TRUE(ProceduralTexture::known("dirt"));
  // Two separate runs must agree byte for byte, so the pattern may not depend on a clock or on
  // leftover random state.
  EXPECT_EQ(ProceduralTexture::generate("dirt"), ProceduralTexture::generate("dirt"));
  EXPECT_NE(ProceduralTexture::generate("dirt"), ProceduralTexture::generate("grass"));
}

// A start reads the pixels the first start made from the data folder.
class TextureFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    hs::Log::setEcho(false);
    // Remembered before the switch, since the data folder is global and later tests in the same
    // run would otherwise inherit this one.
    previous_ = hs::Application::dataFolder();
    folder_ = hs::test::freshDataFolder("texturefiles");
    ASSERT_TRUE(hs::Application::setDataFolder(folder_));
  }
  void TearDown() override {
    // The old folder is put back before the temporary one is deleted, so the application is not
    // left pointing at a removed folder.
    if (!previous_.empty()) hs::Application::setDataFolder(previous_);
    std::filesystem::remove_all(folder_);
  }
  // The cache deals in strings, so pixels are copied byte for byte; building from a range keeps
  // zero bytes instead of ending at the first.
  static std::string bytesOf(const std::vector<std::uint8_t>& px) { return std::string(px.begin(), px.end()); }
  std::string folder_, previous_;
};

TEST_F(TextureFilesTest, TheFirstStartFilesWhatItMadeAndLaterStartsReadIt) {
  std::vector<std::uint8_t> made = ProceduralTexture::made("grass");
  EXPECT_EQ(made, ProceduralTexture::generate("grass"));
  EXPECT_EQ(hs::BuildCache::find("textures", "grass"), bytesOf(made)) << "filed as made";
  // What is filed is what a start uses: a planted picture is read, not made again.
  std::vector<std::uint8_t> planted(made.size(), 7);
  hs::BuildCache::keep("textures", "grass", bytesOf(planted));
  EXPECT_EQ(ProceduralTexture::made("grass"), planted);
}

TEST_F(TextureFilesTest, AFileOfTheWrongSizeIsMadeAgainAndUnknownNamesFileNothing) {
  // Five bytes cannot be N * N * 4, so the entry is treated as missing and written over with the
  // real pixels.
  hs::BuildCache::keep("textures", "dirt", "short");
  EXPECT_EQ(ProceduralTexture::made("dirt"), ProceduralTexture::generate("dirt"));
  EXPECT_EQ(hs::BuildCache::find("textures", "dirt"), bytesOf(ProceduralTexture::generate("dirt"))) << "filed again";
  std::vector<std::uint8_t> white = ProceduralTexture::made("marble");
  EXPECT_EQ(white, ProceduralTexture::generate("marble"));
  EXPECT_FALSE(hs::DataFolder::exists(hs::BuildCache::fileFor("textures", "marble")));
}

TEST(ProceduralTexture, TheAverageIsTheMeanOfThePixels) {
  std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};  // a red and a blue pixel
  // Averaged channel by channel, with alpha left out: red is (255 + 0) / 2 / 255 = 0.5, and blue
  // the same.
  glm::vec3 mean = ProceduralTexture::average(px);
  EXPECT_NEAR(mean.r, 0.5f, 1e-6f);
  EXPECT_NEAR(mean.g, 0.0f, 1e-6f);
  EXPECT_NEAR(mean.b, 0.5f, 1e-6f);
  EXPECT_EQ(ProceduralTexture::average({}), glm::vec3(1.0f)) << "no pixels read as white";
}

}  // namespace
