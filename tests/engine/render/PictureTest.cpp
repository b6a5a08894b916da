/*
 * Saves small hand-made pictures as PNG files and reads them back with stb_image, a decoder
 * separate from the code under test. It covers the way out to disk, single pixel lookup with its
 * clamping, and the failures that must come back as false with a message naming the path.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/render/Picture.h"
#include "tests/support/RunGame.h"

namespace {

TEST(Picture, SavesAPngThatReadsBackPixelForPixel) {
  hs::Picture p;
  p.width = 3;
  p.height = 2;
  // Two rows of three pixels, three bytes each, top row first: pixel (1, 0) is bytes 3 to 5, the
  // green one.
  p.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  std::string dir = hs::test::freshDataFolder("picture");
  std::string path = dir + "/shot.png";
  std::string error;
  ASSERT_TRUE(p.savePng(path, &error)) << error;
  int w = 0, h = 0, n = 0;
  // Asking for 3 channels fixes the decoded size at 3 * 2 * 3 = 18 bytes, whatever the file holds.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<unsigned char>(data, data + 18), p.rgb);
  stbi_image_free(data);
  EXPECT_EQ(p.at(1, 0), glm::ivec3(0, 255, 0));
  EXPECT_EQ(p.at(9, 9), glm::ivec3(70, 80, 90)) << "clamped into the picture";
  // Only the finished file is left behind.
  int files = 0;
  // Adds one for each regular file, so a working file left beside the picture would make it 2.
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Picture, ReportsAPathThatCannotBeWritten) {
  hs::Picture p;
  p.width = p.height = 1;
  p.rgb = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(p.savePng("/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
  EXPECT_FALSE(hs::Picture{}.savePng("/tmp/never.png", &error));
}

}  // namespace
