#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/device/KeyBindings.h"
#include "engine/store/SettingsStore.h"

namespace {

using hs::KeyBindings;
using hs::SettingsStore;
namespace fs = std::filesystem;

class KeyBindingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove(file_);
    SettingsStore::open(file_.string());
    boot();
  }
  void TearDown() override {
    KeyBindings::setActions({});
    SettingsStore::close();
    fs::remove(file_);
  }
  // What the game does at start: the actions from its data, the bindings from the store.
  static void boot() {
    KeyBindings::setActions(
        {{"View", "C", "Switch view"}, {"Cutter", "X", "Rock cutter"}, {"Pause", "Escape", "Pause"}});
  }
  void restart() {
    SettingsStore::close();
    KeyBindings::setActions({});
    SettingsStore::open(file_.string());
    boot();
  }
  fs::path file_ = fs::temp_directory_path() / ("heavysite-binds-" + std::to_string(::getpid()) + ".db");
};

TEST_F(KeyBindingsTest, PhysicalKeysStandForTheGameKeysOfTheirActions) {
  ASSERT_TRUE(KeyBindings::bind("View", "V"));
  struct Case {
    const char* physical;
    const char* game;
  };
  for (Case c : {Case{"V", "C"}, Case{"C", ""}, Case{"X", "X"}, Case{"J", "J"}, Case{"Escape", "Escape"}})
    EXPECT_EQ(KeyBindings::gameKeyForKey(c.physical), c.game) << c.physical;
  EXPECT_EQ(KeyBindings::shownKey("C"), "V");
  EXPECT_EQ(KeyBindings::shownKey("J"), "J") << "keys of no action show as themselves";
}

TEST_F(KeyBindingsTest, TakingAnotherActionsKeySwapsTheTwo) {
  ASSERT_TRUE(KeyBindings::bind("Cutter", "C"));
  EXPECT_EQ(KeyBindings::keyOf("Cutter"), "C");
  EXPECT_EQ(KeyBindings::keyOf("View"), "X");
  EXPECT_EQ(KeyBindings::gameKeyForKey("X"), "C");
  EXPECT_EQ(KeyBindings::gameKeyForKey("C"), "X");
  ASSERT_TRUE(KeyBindings::bind("Cutter", "X"));
  EXPECT_EQ(KeyBindings::keyOf("View"), "C");
  EXPECT_FALSE(SettingsStore::hasKey("Bind.View")) << "back on its default, nothing stored";
  EXPECT_FALSE(SettingsStore::hasKey("Bind.Cutter"));
}

TEST_F(KeyBindingsTest, AButtonBindingOverridesTheConfiguredButtonOfItsAction) {
  EXPECT_EQ(KeyBindings::gameKeyForPad("y", "C"), "C") << "the configuration's default";
  ASSERT_TRUE(KeyBindings::bind("View", "Pad.leftshoulder"));
  EXPECT_EQ(KeyBindings::gameKeyForPad("leftshoulder", ""), "C");
  EXPECT_EQ(KeyBindings::gameKeyForPad("y", "C"), "") << "View moved off its configured button";
  EXPECT_EQ(KeyBindings::gameKeyForPad("b", "Escape"), "Escape");
  ASSERT_TRUE(KeyBindings::bind("Pause", "Pad.leftshoulder"));
  EXPECT_EQ(KeyBindings::padOf("View"), "") << "one action per button";
  EXPECT_EQ(KeyBindings::gameKeyForPad("leftshoulder", ""), "Escape");
  EXPECT_EQ(KeyBindings::keyOf("Pause"), "Escape") << "the key stays";
}

// W beside the up arrow: it works Forward while Forward keeps its default
// key, gives way to an action bound to it, and goes when Forward is rebound.
TEST_F(KeyBindingsTest, AlternateKeysLastWhileTheirActionKeepsItsDefault) {
  KeyBindings::setActions({{"Forward", "Up", "", {"W"}}, {"Back", "Down", "", {"S"}}, {"View", "C", ""}});
  using Keys = std::vector<std::string>;
  EXPECT_EQ(KeyBindings::keysOf("Forward"), (Keys{"Up", "W"}));
  EXPECT_EQ(KeyBindings::gameKeyForKey("W"), "Up");
  ASSERT_TRUE(KeyBindings::bind("View", "S"));
  EXPECT_EQ(KeyBindings::gameKeyForKey("S"), "C") << "a bound key wins over an alternate";
  EXPECT_EQ(KeyBindings::keysOf("Back"), (Keys{"Down"}));
  ASSERT_TRUE(KeyBindings::bind("Forward", "I"));
  EXPECT_EQ(KeyBindings::keysOf("Forward"), (Keys{"I"}));
  EXPECT_EQ(KeyBindings::gameKeyForKey("W"), "");
  EXPECT_EQ(KeyBindings::gameKeyForKey("Up"), "");
  unsigned before = KeyBindings::revision();
  KeyBindings::resetToDefaults();
  EXPECT_NE(KeyBindings::revision(), before);
  EXPECT_EQ(KeyBindings::gameKeyForKey("W"), "Up");
  EXPECT_EQ(KeyBindings::gameKeyForKey("S"), "Down");
}

TEST_F(KeyBindingsTest, BindingsComeBackAfterARestartUntilReset) {
  ASSERT_TRUE(KeyBindings::bind("View", "V"));
  ASSERT_TRUE(KeyBindings::bind("View", "Pad.x"));
  ASSERT_TRUE(KeyBindings::bind("Pause", "P"));
  EXPECT_FALSE(KeyBindings::bind("Nothing", "K"));
  EXPECT_FALSE(KeyBindings::bind("View", ""));
  EXPECT_FALSE(KeyBindings::bind("View", "Pad."));
  restart();
  EXPECT_EQ(SettingsStore::getString("Bind.View"), "V Pad.x");
  EXPECT_EQ(KeyBindings::keyOf("View"), "V");
  EXPECT_EQ(KeyBindings::padOf("View"), "Pad.x");
  EXPECT_EQ(KeyBindings::gameKeyForKey("P"), "Escape");
  KeyBindings::resetToDefaults();
  restart();
  EXPECT_EQ(KeyBindings::keyOf("View"), "C");
  EXPECT_EQ(KeyBindings::padOf("View"), "");
  EXPECT_EQ(KeyBindings::gameKeyForKey("Escape"), "Escape");
  EXPECT_FALSE(SettingsStore::hasKey("Bind.Pause"));
}

}  // namespace
