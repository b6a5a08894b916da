// A first start measures the machine and keeps the level under "AutoQuality"
// in the settings file; later starts take it from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/AutoQuality.h"
#include "engine/platform/Application.h"
#include "engine/render/QualityProbe.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

namespace fs = std::filesystem;

// The ground box is 1 thick and centred at y -0.5, so its top lies at 0; the crate, 2 high and
// centred at 1, stands right on it.
nlohmann::json yard() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "Sun", "rotation": [50, 30, 0]},
    {"name": "Cam", "position": [0, 3, -10], "rotation": [10, 0, 0], "components": [{"type": "Camera"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "mesh": {"shape": "box", "size": [200, 1, 200], "color": [0.3, 0.7, 0.3, 1]}},
    {"name": "Crate", "position": [0, 1, 0], "mesh": {"shape": "box", "size": [2, 2, 2], "color": [0.8, 0.3, 0.2, 1]}}
  ]})");
}

class AutoQualityTest : public hs::test::RenderFixture {
protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's settings file,
    // and the removal below clears what an earlier process with the same id left.
    folder = fs::temp_directory_path() / ("heavysite-autoquality-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    hs::SettingsStore::open((folder / "settings.db").string());
  }
  void TearDown() override {
    // The store is closed before its folder is deleted, and the base fixture is taken down last.
    hs::SettingsStore::close();
    fs::remove_all(folder);
    RenderFixture::TearDown();
  }
  fs::path folder;
};

TEST_F(AutoQualityTest, AFirstStartMeasuresAndKeepsTheLevelThatLaterStartsBeginAt) {
  EXPECT_FALSE(hs::AutoQuality::applyStored()) << "nothing is stored before the first start";
  // With nothing stored, the level in force stays at 3.
  EXPECT_EQ(hs::Application::qualityLevel(), 3);
  loadJson("Yard", yard());
  frames(1);
  int level = hs::AutoQuality::measure(*stage.renderer);
  ASSERT_GE(level, 0);
  ASSERT_LE(level, 5);
  EXPECT_EQ(hs::Application::qualityLevel(), level);
  EXPECT_EQ(hs::SettingsStore::getInt(hs::AutoQuality::kKey, -1), level);
  // The tighter bound applies only where the renderer's name shows software drawing; other
  // machines may land anywhere from 0 to 5.
  if (hs::QualityProbe::softwareRenderer(stage.renderer->glRenderer())) {
    EXPECT_LE(level, hs::QualityProbe::kSoftwareHighest) << "a software rasteriser starts low";
  }

  // The player picks another level for this run; the measured one stays kept.
  hs::Application::setQualityLevel(level == 4 ? 2 : 4);
  // The pick is 4, or 2 when 4 was measured, so it differs from the stored level and a wrongly
  // saved pick would show.
  EXPECT_EQ(hs::SettingsStore::getInt(hs::AutoQuality::kKey, -1), level) << "the player's pick is not stored";
  hs::SettingsStore::close();
  // The level lives on in the process when the store closes, so it is put back to 3 by hand to
  // imitate a new start.
  hs::Application::setQualityLevel(3);
  hs::SettingsStore::open((folder / "settings.db").string());
  EXPECT_TRUE(hs::AutoQuality::applyStored());
  EXPECT_EQ(hs::Application::qualityLevel(), level) << "the next start begins at the measured level";
}

TEST_F(AutoQualityTest, TimingAWorldDrawsItAndLeavesTheWindowAlone) {
  loadJson("Yard", yard());
  frames(1);
  hs::Picture before = stage.draw();
  double ms = stage.renderer->timeWorld(3);
  EXPECT_GT(ms, 0.0);
  EXPECT_GT(stage.renderer->stats().drawCalls, 0) << "the world was drawn";
  // No frame is stepped between the two pictures, so a difference could only come from the timing.
  hs::Picture after = stage.draw();
  EXPECT_TRUE(before.rgb == after.rgb) << "the next frame on screen is unchanged";
}

}  // namespace
