/*
 * Checks that a texture accepts only complete image data of a sensible size, and that a sprite
 * accepts only a valid part of a texture. Encoded images come from pngBytes, so the expected size,
 * format and colour are known exactly. The refusal cases also check that the texture keeps its
 * earlier state.
 */
#include <gtest/gtest.h>

#include "engine/platform/Sprite.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/platform/Texture.h"
#include "tests/engine/platform/PngBytes.h"

namespace hs {
namespace {

using test::pngBytes;
using test::Rgba;

TEST(TextureTest, PngTakesItsSizeFormatAndPixels) {
  struct Case {
    int channels;
    TextureFormat format;
    std::vector<std::uint8_t> firstPixel;
  } cases[] = {{4, TextureFormat::RGBA32, {10, 20, 30, 128}}, {3, TextureFormat::RGB24, {10, 20, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channels);
    // Starting at 2 by 2 shows that a load replaces the size as well as the pixels.
    Texture texture(2, 2);
    ASSERT_TRUE(texture.loadImage(pngBytes(5, 3, Rgba{10, 20, 30, 128}, c.channels)));
    EXPECT_EQ(texture.width(), 5);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_EQ(texture.format(), c.format);
    ASSERT_EQ(texture.pixels().size(), 5u * 3u * c.firstPixel.size());
    // The last pixel is compared; as the image has one colour, row order does not matter.
    EXPECT_TRUE(std::equal(c.firstPixel.begin(), c.firstPixel.end(), texture.pixels().end() - c.firstPixel.size()));
  }
}

// Bytes that are not a whole, modest PNG leave the texture as it was.
TEST(TextureTest, BrokenForeignAndHugeImagesAreRefused) {
  std::string png = pngBytes(4, 4, Rgba{1, 2, 3, 4});
  std::string huge = png;  // IHDR width and height sit at bytes 16..23; stb does not check the CRC
  const unsigned char side[4] = {0x00, 0x01, 0x00, 0x00};  // 65536
  // PNG stores these numbers with the high byte first. At four bytes a pixel, 65536 by 65536 would
  // need 16 GiB.
  huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
  // The first two letters are the signature of BMP, an image format other than PNG.
  std::string bmp = "BM" + std::string(60, '\0');
  const std::string inputs[] = {"", "not an image", png.substr(0, png.size() / 2), huge, bmp};
  for (const auto& bytes : inputs) {
    Texture texture(2, 2);
    EXPECT_FALSE(texture.loadImage(bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.pixels().size(), 2u * 2u * 4u);
  }
}

TEST(TextureTest, SetPixelsNeedsExactlyOneImageOfBytes) {
  Texture texture(3, 2, TextureFormat::RGB24, false);
  EXPECT_FALSE(texture.mipChain());
  // 24 bytes would fit RGBA, but this RGB24 texture takes exactly 3 * 2 * 3 = 18, so index 17
  // below is its last byte.
  EXPECT_FALSE(texture.setPixels(std::vector<std::uint8_t>(3 * 2 * 4)));
  EXPECT_TRUE(texture.setPixels(std::vector<std::uint8_t>(3 * 2 * 3, 7)));
  EXPECT_EQ(texture.pixels()[17], 7);
}

TEST(SpriteTest, CoversPartOfItsTextureOnly) {
  auto texture = std::make_shared<Texture>(80, 40);
  auto whole = Sprite::create(texture, {0, 0, 80, 40}, {0.5f, 0.5f}, 40.0f);
  ASSERT_NE(whole, nullptr);
  // 80 by 40 pixels at 40 pixels per unit gives 2 by 1 units.
  EXPECT_EQ(whole->size(), glm::vec2(2.0f, 1.0f));
  // Starting at x = 1, a width of 80 ends at 81, one pixel past the edge. The next cases have no
  // width, a zero scale and no texture.
  EXPECT_EQ(Sprite::create(texture, {1, 0, 80, 40}, {0.5f, 0.5f}, 40.0f), nullptr);
  EXPECT_EQ(Sprite::create(texture, {0, 0, 0, 40}, {0.5f, 0.5f}, 40.0f), nullptr);
  EXPECT_EQ(Sprite::create(texture, {0, 0, 80, 40}, {0.5f, 0.5f}, 0.0f), nullptr);
  EXPECT_EQ(Sprite::create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, 40.0f), nullptr);

  SpriteRegistry::add("data:x.png", whole);
  EXPECT_EQ(SpriteRegistry::find("data:x.png"), whole);
  SpriteRegistry::add("data:x.png", nullptr);  // no sprite: the name is gone, not a null entry
  EXPECT_EQ(SpriteRegistry::find("data:x.png"), nullptr);
  // Adding null has already dropped the name, so there is nothing left to remove.
  EXPECT_FALSE(SpriteRegistry::remove("data:x.png"));
}

}  // namespace
}  // namespace hs
