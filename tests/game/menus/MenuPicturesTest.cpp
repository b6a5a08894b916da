// The level selection's pictures: cached ones shown (greyed where locked),
// missing ones painted by a real run of the game beside the menu, damaged
// ones painted again, and none of it in runs without a painter.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PngDecode.h"
#include "engine/platform/SpriteRegistry.h"
#include "engine/platform/ThumbCache.h"
#include "game/menus/MenuPictures.h"
#include "tests/engine/platform/PngBytes.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

class MenuPicturesTest : public MenuFixture {
protected:
  void SetUp() override {
    MenuFixture::SetUp();
    static int runs = 0;
    // The process id keeps parallel test programs apart, and the counter keeps the tests within
    // one process apart.
    folder = fs::temp_directory_path() / ("hs-menupics-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::remove_all(folder);
    // Comes after the base setup, which resets Application and could otherwise undo the folder.
    ASSERT_TRUE(hs::Application::setDataFolder(folder.string()));
    // An empty program name means that no painter is set, so a test has to ask for painting
    // explicitly.
    MenuPictures::setPainter("", {});
  }
  void TearDown() override {
    MenuPictures::setPainter("", {});
    MenuFixture::TearDown();
    fs::remove_all(folder);
  }

  static std::string slot(int n) {
    return "/Canvas/LevelGrid/Scroll/Row/Slot" + std::to_string(n) + "/" + std::to_string(n) + "/Picture";
  }
  static std::string card(int mode) { return "/Canvas/ModePanel/Cards/Mode" + std::to_string(mode) + "/Card/Art"; }
  // The key combines mode, level and the size 400 by 224, so a file kept here is the one the menu
  // looks up.
  static std::string file(const char* mode, int level) {
    return hs::ThumbCache::fileFor(MenuPictures::keyOf(mode, level, 400, 224));
  }
  static bool keep(const char* mode, int level, const std::string& bytes) {
    return hs::DataFolder::write(file(mode, level), bytes);
  }
  static std::string sprite(const std::string& path) { return on<hs::Image>(path).sprite; }
  // Frames with the real clock running, until `done` or the time is up.
  static bool framesUntil(const std::function<bool()>& done, double seconds) {
    // Measured on the wall clock because painting happens in another process, which simulated
    // frames do not speed up. A steady clock is not shifted by changes of the system time.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // The frames let the menu notice new pictures, and the sleep leaves the painting process
      // time to work. The condition is tested before the deadline, so one that already holds
      // succeeds without running a frame.
      frames(30);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  fs::path folder;
};

TEST_F(MenuPicturesTest, WithoutAPainterTheGridKeepsItsNumbersAndWritesNothing) {
  openGrid();
  frames(120);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(shown(slot(n))) << n;
    EXPECT_TRUE(shown("/Canvas/LevelGrid/Scroll/Row/Slot" + std::to_string(n) + "/" + std::to_string(n) + "/Number"));
  }
  EXPECT_TRUE(object(card(1) + "/Number").activeSelf());
  EXPECT_FALSE(MenuPictures::painting());
  EXPECT_FALSE(fs::exists(folder / "thumbs"));
  click("/Canvas/LevelGrid/Scroll/Row/Slot1/1");
  EXPECT_EQ(textAt("/Canvas/LevelGrid/Description/LevelNo"), "Level 1");
}

TEST_F(MenuPicturesTest, CachedPicturesShowAndLockedOnesAreGreyed) {
  hs::SettingsStore::setInt("T_LevelsFirstMode", 3);
  // The red value runs from 20 to 200, which fits a byte and gives each level a colour of its own.
  for (int n = 1; n <= 10; ++n)
    ASSERT_TRUE(keep("FirstMode", n, hs::test::pngBytes(40, 22, {static_cast<std::uint8_t>(20 * n), 140, 60, 255})));
  ASSERT_TRUE(keep("SecondMode", 1, hs::test::pngBytes(40, 22, {10, 200, 30, 255})));
  ASSERT_TRUE(keep("ThirdMode", 1, hs::test::pngBytes(40, 22, {90, 60, 200, 255})));
  openGrid();
  frames(10);
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(shown(slot(n))) << n;
    std::string colour = MenuPictures::spriteOf("FirstMode", n);
    // Three levels are unlocked, so slots 4 to 10 must name the greyed variant of their picture.
    EXPECT_EQ(sprite(slot(n)), n <= 3 ? colour : hs::ThumbCache::greyed(colour)) << n;
  }
  // Greyed: every pixel's channels alike.
  auto grey = hs::SpriteRegistry::find(sprite(slot(5)));
  ASSERT_TRUE(grey);
  const auto& px = grey->texture().pixels();
  // Stepping by whole pixels keeps the comparison on the first three channels of each one, leaving
  // any alpha out.
  const size_t step = static_cast<size_t>(hs::Texture::bytesPerPixel(grey->texture().format()));
  for (size_t i = 0; i + 2 < px.size(); i += step) ASSERT_TRUE(px[i] == px[i + 1] && px[i + 1] == px[i + 2]) << i;
  auto colour = hs::SpriteRegistry::find(sprite(slot(2)));
  ASSERT_TRUE(colour);
  // Level 2 was stored with 40 and 140 in its first two channels, so equal values would mean that
  // an open level had been greyed too.
  EXPECT_NE(colour->texture().pixels()[0], colour->texture().pixels()[1]);

  // The cards: the first mode open, the locked ones greyed, under their lock.
  EXPECT_EQ(sprite(card(1)), MenuPictures::spriteOf("FirstMode", 1));
  EXPECT_EQ(sprite(card(2)), hs::ThumbCache::greyed(MenuPictures::spriteOf("SecondMode", 1)));
  EXPECT_EQ(sprite(card(3)), hs::ThumbCache::greyed(MenuPictures::spriteOf("ThirdMode", 1)));
  EXPECT_FALSE(object(card(1) + "/Number").activeSelf());
  EXPECT_TRUE(object(card(2) + "/Locked").activeSelf());
  EXPECT_FALSE(MenuPictures::painting());
}

// The real game paints the missing and the damaged pictures in a run of its
// own, and a later visit finds them without painting again.
TEST_F(MenuPicturesTest, MissingAndDamagedPicturesArePaintedOnceAndThenReused) {
  for (int n = 3; n <= 10; ++n) ASSERT_TRUE(keep("FirstMode", n, hs::test::pngBytes(40, 22, {60, 60, 60, 255})));
  // Replaces the good file from the loop. Levels 1 and 2 were never stored, so 1, 2 and 5 need
  // painting, along with the third mode's card.
  ASSERT_TRUE(keep("FirstMode", 5, "damaged"));
  ASSERT_TRUE(keep("SecondMode", 1, hs::test::pngBytes(40, 22, {10, 200, 30, 255})));
  MenuPictures::setPainter(HS_BINARY, {"--assets", hs::Assets::directory()});
  // With all ten levels open, no slot of the grid is greyed.
  hs::SettingsStore::setInt("T_LevelsFirstMode", 10);
  openGrid();
  // The start has to be seen first; otherwise the later wait for the end could succeed before
  // painting had begun.
  ASSERT_TRUE(framesUntil([] { return MenuPictures::painting(); }, 10)) << "a painting run starts";
  ASSERT_TRUE(framesUntil([] { return shown(slot(1)) && shown(slot(2)) && shown(slot(5)); }, 150))
      << hs::DataFolder::read("thumbs/run/paint.log").value_or("(no log)");
  for (int n : {1, 2, 5}) {
    auto bytes = hs::DataFolder::read(file("FirstMode", n));
    ASSERT_TRUE(bytes) << n;
    auto header = hs::readPngHeader(*bytes);
    ASSERT_TRUE(header) << n;
    // The prepared pictures are 40 by 22, so this size shows that the file came from the painter.
    EXPECT_EQ(header->width, 400);
    EXPECT_EQ(header->height, 224);
  }
  EXPECT_EQ(sprite(card(1)), MenuPictures::spriteOf("FirstMode", 1));
  // The slots can be finished while the run is still busy with the third mode's card, which is
  // read next.
  ASSERT_TRUE(framesUntil([] { return !MenuPictures::painting(); }, 90));
  // The tunnel card's level has a long briefing and no daylight: a picture
  // taken before its machine came out would be black.
  auto tunnel = hs::DataFolder::read(file("ThirdMode", 1));
  ASSERT_TRUE(tunnel);
  // Asks for three channels, so no alpha value can raise the average below.
  auto pixels = hs::decodePng(*tunnel, {400, 224}, [](int) { return 3; });
  ASSERT_TRUE(pixels);
  double sum = 0.0;
  for (std::uint8_t v : pixels->pixels) sum += v;
  EXPECT_GT(sum / static_cast<double>(pixels->pixels.size()), 10.0) << "the tunnel's picture is lit";

  // The write time is noted before the second visit, because a picture painted again could have
  // the same content.
  auto painted = fs::last_write_time(hs::DataFolder::path(file("FirstMode", 1)));
  load("LevelSelection");
  frames(10);
  for (int n = 1; n <= 10; ++n) EXPECT_TRUE(shown(slot(n))) << n;
  // Further frames give an unwanted painting run the chance to start before its absence is
  // checked.
  frames(60);
  EXPECT_FALSE(MenuPictures::painting());
  EXPECT_EQ(fs::last_write_time(hs::DataFolder::path(file("FirstMode", 1))), painted);
}

}  // namespace
