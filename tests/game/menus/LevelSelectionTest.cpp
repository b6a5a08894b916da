/*
 * Drives the level selection scene through its own objects: tests put progress into the settings
 * store, enter the scene with openGrid or load, and read back what is shown, highlighted or
 * written. The stored values go in before the load, since what the scene builds on entry is being
 * checked. Taps go through the canvas buttons, while the outcome of a rewarded video is delivered
 * by calling the screen's unlock method directly. The chosen mode, its index and the level count
 * are statics that outlive a scene load, so one visit can shape the next within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/state/DatabaseManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using hs::SettingsStore;

std::string slot(int level) { return "/Canvas/LevelGrid/Scroll/Row/Slot" + std::to_string(level); }
// The button sits inside its slot and is named by the bare number, so tile(3) ends in Slot3/3.
// Locks, stars and badges hang under this path, the glow under the slot itself.
std::string tile(int level) { return slot(level) + "/" + std::to_string(level); }
const std::string kLevelNo = "/Canvas/LevelGrid/Description/LevelNo";
const std::string kText = "/Canvas/LevelGrid/Description/Text";
const std::string kLevel1Objective = "Drive the rig trailer out of the loading yard, past the road works, into bay 3.";

class LevelSelectionTest : public MenuFixture {
protected:
  // Dereferences the instance unchecked, so the scene must be loaded first. Asking again on each
  // use avoids holding a reference across a later load.
  static ChoicemodeSelection& screen() { return *ChoicemodeSelection::instance; }
  // Both halves must hold, so a tile that merely looks open, or merely takes taps under a visible
  // lock, does not count as open.
  static bool open(int level) { return clickable(tile(level)) && !shown(tile(level) + "/Lock"); }
  static bool starred(int level) { return shown(tile(level) + "/Stars"); }
  static bool badge(int level) { return shown(tile(level) + "/VideoLock"); }
  // Goes by the existence of a Glow object, not by its visibility, and returns the Holder around
  // it, or null when no slot has one. The scan covers all 15 slots, so a glow on a slot past the
  // mode's ten levels is found as well.
  static hs::GameObject* highlighted() {
    for (int l = 1; l <= 15; ++l)
      if (at(slot(l) + "/Holder/Glow")) return at(slot(l) + "/Holder");
    return nullptr;
  }
  // Takes a plain function pointer, which the static predicates open, starred and badge fit. The
  // numbers come out ascending, so the result can be compared with a literal list. Slots 11 to 15
  // are outside this loop and have to be checked on their own.
  static std::vector<int> levelsWhere(bool (*test)(int)) {
    std::vector<int> out;
    for (int l = 1; l <= 10; ++l)
      if (test(l)) out.push_back(l);
    return out;
  }
};

TEST_F(LevelSelectionTest, AFreshFirstModeGridOpensLevelOneAndTypesItsDescription) {
  openGrid();
  EXPECT_TRUE(shown("/Canvas/LevelGrid"));
  EXPECT_FALSE(shown("/Canvas/ModePanel"));
  // The fixture sets the count to 0, so the 10 found here was filled in by the scene.
  EXPECT_EQ(ChoicemodeSelection::totalLevelCount, 10);
  EXPECT_EQ(ChoicemodeSelection::modenum, 0);
  EXPECT_EQ(textAt("/Canvas/LevelGrid/TopBar/ModeTitle"), "RIG TRANSPORT");
  // With no progress stored, level 1 is open and the badge sits on the level after the last open
  // one, level 2.
  EXPECT_EQ(levelsWhere(open), std::vector<int>{1});
  EXPECT_EQ(levelsWhere(badge), std::vector<int>{2});
  EXPECT_TRUE(levelsWhere(starred).empty());  // no "LevelStars": the stars keep their layout (off)
  for (int l = 11; l <= 15; ++l) EXPECT_FALSE(shown(slot(l))) << l;
  EXPECT_EQ(highlighted(), at(slot(1) + "/Holder"));
  EXPECT_EQ(textAt(kLevelNo), "Level 1");

  // One letter per 0.05 s: a prefix grows until the whole objective is there.
  std::string early = textAt(kText);
  step(0.5);
  std::string later = textAt(kText);
  EXPECT_LT(early.size(), later.size());
  // Half a second at 0.05 s a letter makes about ten letters. The bounds of 9 and 12 leave room
  // for frame rounding and for what was typed during the load.
  EXPECT_GE(later.size(), 9u);
  EXPECT_LE(later.size(), 12u);
  EXPECT_EQ(kLevel1Objective.substr(0, later.size()), later);
  // Waits the time of the whole text although part of it is already there, so the typing is surely
  // over when the texts are compared.
  step(kLevel1Objective.size() * 0.05);
  EXPECT_EQ(textAt(kText), kLevel1Objective);
}

TEST_F(LevelSelectionTest, TheGridShowsTheSavedProgress) {
  struct Case {
    int unlocked;
    int stars;
    std::vector<int> open, starred, badge;
  };
  // The badge belongs on unlocked + 1 and disappears when that would be 11. With 4 unlocked the
  // stars stop at level 3, yet with all 10 unlocked the last level is starred too. The last row
  // shows that a stored star value of 0 gives no stars.
  const Case cases[] = {
      {4, 1, {1, 2, 3, 4}, {1, 2, 3}, {5}},
      {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
      {1, 1, {1}, {}, {2}},
      {4, 0, {1, 2, 3, 4}, {}, {5}},
  };
  for (const Case& c : cases) {
    // A visit writes keys of its own, such as the CustomInter1 counter, so the store is emptied to
    // keep one row from influencing the next.
    SettingsStore::deleteAll();
    SettingsStore::setInt("T_LevelsFirstMode", c.unlocked);
    SettingsStore::setInt("LevelStars", c.stars);
    openGrid();
    EXPECT_EQ(levelsWhere(open), c.open) << c.unlocked;
    EXPECT_EQ(levelsWhere(starred), c.starred) << c.unlocked << " stars " << c.stars;
    EXPECT_EQ(levelsWhere(badge), c.badge) << c.unlocked;
    EXPECT_EQ(highlighted(), at(slot(c.unlocked) + "/Holder")) << c.unlocked;
    EXPECT_EQ(textAt(kLevelNo), "Level " + std::to_string(c.unlocked));
  }
}

// Skipping the last level stores one more than the mode has; the grid still
// offers and selects only the mode's own levels.
TEST_F(LevelSelectionTest, ACountPastTheLastLevelSelectsTheLastLevel) {
  SettingsStore::setInt("T_LevelsFirstMode", 11);
  SettingsStore::setInt("LevelStars", 1);
  openGrid();
  EXPECT_EQ(levelsWhere(open), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_FALSE(shown(slot(11)));
  EXPECT_EQ(highlighted(), at(slot(10) + "/Holder"));
  EXPECT_EQ(textAt(kLevelNo), "Level 10");
  EXPECT_EQ(screen().levelNo, 10);
  // The limit of 10 applies to the selection; the stored 11 stays as it was.
  EXPECT_EQ(pref("T_LevelsFirstMode"), 11);
}

TEST_F(LevelSelectionTest, ClickingAnOpenLevelSelectsItAndABadNameChangesNothing) {
  SettingsStore::setInt("T_LevelsFirstMode", 5);
  openGrid();
  // With 5 levels unlocked the grid opens with level 5 selected, so choosing level 3 is a real
  // change.
  EXPECT_TRUE(click(tile(3)));
  EXPECT_EQ(screen().levelNo, 3);
  EXPECT_EQ(highlighted(), at(slot(3) + "/Holder"));
  EXPECT_EQ(textAt(kLevelNo), "Level 3");
  EXPECT_FALSE(click(tile(6)));  // locked

  // Emptied first, so that the message looked for below must come from the calls that follow.
  hs::Log::clearHistory();
  screen().SelectLevel(at(slot(2) + "/Holder"));  // a control that is not a level number
  screen().SelectLevel(nullptr);
  // Neither the wrong object nor the null pointer may disturb the earlier choice of level 3.
  EXPECT_EQ(screen().levelNo, 3);
  EXPECT_EQ(textAt(kLevelNo), "Level 3");
  EXPECT_TRUE(hs::Log::contains("SelectLevel: control Holder is not a level"));
}

TEST_F(LevelSelectionTest, TheVisitCounterSwitchesTheInterstitialOnEveryThirdVisitWhenOnline) {
  struct Case {
    int before;
    bool online;
    bool placement;
  };
  // The placement goes on for the stored counts 1 and 4, three visits apart, and stays off for 0,
  // 2 and 3. The last row repeats the count 1 without a network, where it stays off.
  const Case cases[] = {{0, true, false}, {1, true, true}, {2, true, false},
                        {3, true, false}, {4, true, true}, {1, false, false}};
  for (const Case& c : cases) {
    hs::Config::set("network.reachability", c.online ? "local" : "none");
    SettingsStore::setInt("CustomInter1", c.before);
    load("LevelSelection");
    EXPECT_EQ(object("/CustomInter").activeSelf(), c.placement) << c.before << (c.online ? " online" : " offline");
    // The counter rises on offline visits and on visits without the placement too, so the rhythm
    // does not depend on the network.
    EXPECT_EQ(pref("CustomInter1"), c.before + 1);
  }
}

TEST_F(LevelSelectionTest, TheBadgesVideoOpensTheNextLevelAtOnce) {
  SettingsStore::setInt("T_LevelsFirstMode", 4);
  openGrid();
  ASSERT_TRUE(badge(5));
  EXPECT_TRUE(click(tile(5) + "/VideoLock"));  // asks for reward code 14
  // Remembers the last open level, 4, and not the level 5 that the video is going to open.
  EXPECT_EQ(screen().tempVideoLevelNo, 4);
  screen().UnlockLevelOnVideo_Success();  // what the dispatcher calls when the video was watched
  // Success raises the unlocked count from 4 to 5 and also stores level 5 as the choice, so the
  // new level is selected without a tap.
  EXPECT_EQ(pref("T_LevelsFirstMode"), 5);
  EXPECT_EQ(pref("FirstModeC_LevelChoice"), 5);
  EXPECT_TRUE(open(5));
  EXPECT_FALSE(badge(5));
  EXPECT_FALSE(badge(6));  // the badge moves on at the next visit
  EXPECT_EQ(highlighted(), at(slot(5) + "/Holder"));
  EXPECT_EQ(textAt(kLevelNo), "Level 5");
  load("LevelSelection");
  EXPECT_TRUE(badge(6));
}

// The steps form one visit and build on each other: the second mode is opened, then the third, and
// the grid entered at the end depends on both the unlock and the card chosen last.
TEST_F(LevelSelectionTest, ModeCardsShowTheirLockAndVideosOpenTheModes) {
  load("LevelSelection");
  EXPECT_TRUE(shown("/Canvas/ModePanel"));
  // Nothing is chosen on entry, and nothing looks chosen.
  for (const char* hover : {"Mode1/Hover", "Mode2/Hover", "Mode3/Hover"})
    EXPECT_FALSE(shown(std::string("/Canvas/ModePanel/Cards/") + hover)) << hover;
  EXPECT_TRUE(shown("/Canvas/ModePanel/NextBtn"));
  EXPECT_FALSE(click("/Canvas/ModePanel/NextBtn"));  // drawn disabled, takes no tap
  EXPECT_TRUE(shown("/Canvas/ModePanel/Cards/Mode2/Card/Art/Locked"));
  EXPECT_TRUE(shown("/Canvas/ModePanel/Cards/Mode3/Card/Art/Locked"));
  click("/Canvas/ModePanel/Cards/Mode2/Card");
  EXPECT_EQ(ChoicemodeSelection::choiceModeName, "SecondMode");
  EXPECT_EQ(ChoicemodeSelection::modenum, 1);
  EXPECT_TRUE(shown("/Canvas/ModePanel/Cards/Mode2/Hover"));
  EXPECT_FALSE(shown("/Canvas/ModePanel/Cards/Mode1/Hover"));
  EXPECT_TRUE(shown("/Canvas/ModePanel/SecondModeLock"));
  // On entry the button was visible but disabled; choosing a locked mode hides it and shows the
  // lock panel in its place.
  EXPECT_FALSE(shown("/Canvas/ModePanel/NextBtn"));

  click("/Canvas/ModePanel/SecondModeLock/Unlock");  // asks for reward code 19
  screen().UnlockSecondModeOnVideo();
  // The key has to be spelled exactly as the screen writes it. The unlock also stores a level
  // count of 1, which gives the mode its first open level.
  EXPECT_EQ(pref("SecondModeUnlcoked"), 1);
  EXPECT_EQ(pref("T_LevelsSecondMode"), 1);
  EXPECT_FALSE(shown("/Canvas/ModePanel/SecondModeLock"));
  EXPECT_TRUE(shown("/Canvas/ModePanel/NextBtn"));
  EXPECT_FALSE(shown("/Canvas/ModePanel/Cards/Mode2/Card/Art/Locked"));  // the card looks open now

  click("/Canvas/ModePanel/Cards/Mode3/Card");
  EXPECT_TRUE(shown("/Canvas/ModePanel/ThirdModeLock"));
  EXPECT_FALSE(shown("/Canvas/ModePanel/SecondModeLock"));
  screen().UnlockThirdmodeOnVideo();
  EXPECT_EQ(pref("ThirdModeUnlcoked"), 1);
  EXPECT_EQ(pref("T_LevelsThirdMode"), 1);
  click("/Canvas/ModePanel/Cards/Mode1/Card");
  // The first mode has no lock to pass, so its card brings the button back.
  EXPECT_TRUE(shown("/Canvas/ModePanel/NextBtn"));

  // Continue builds the grid of the mode now chosen.
  click("/Canvas/ModePanel/Cards/Mode3/Card");
  click("/Canvas/ModePanel/NextBtn");
  EXPECT_TRUE(shown("/Canvas/LevelGrid"));
  EXPECT_EQ(textAt("/Canvas/LevelGrid/TopBar/ModeTitle"), "TUNNEL STATION");

  // On the next visit every mode looks open and none looks chosen.
  ChoicemodeSelection::ischoicemode = false;
  load("LevelSelection");
  for (const char* mode : {"Mode1", "Mode2", "Mode3"})
    EXPECT_FALSE(shown(std::string("/Canvas/ModePanel/Cards/") + mode + "/Hover")) << mode;
  for (const char* mode : {"Mode2", "Mode3"})
    EXPECT_FALSE(shown(std::string("/Canvas/ModePanel/Cards/") + mode + "/Card/Art/Locked")) << mode;
}

TEST_F(LevelSelectionTest, EachCardLooksAsItsModesLockSays) {
  SettingsStore::setInt("ThirdModeUnlcoked", 1);  // opened by its video alone
  load("LevelSelection");
  // The locks are independent: the third mode is open here while the second is still locked.
  EXPECT_TRUE(shown("/Canvas/ModePanel/Cards/Mode2/Card/Art/Locked"));
  EXPECT_FALSE(shown("/Canvas/ModePanel/Cards/Mode3/Card/Art/Locked"));
  EXPECT_FALSE(shown("/Canvas/ModePanel/Cards/Mode3/Hover"));
  click("/Canvas/ModePanel/Cards/Mode3/Card");
  EXPECT_TRUE(shown("/Canvas/ModePanel/Cards/Mode3/Hover"));
  EXPECT_TRUE(click("/Canvas/ModePanel/NextBtn"));
  EXPECT_TRUE(shown("/Canvas/LevelGrid"));
}

TEST_F(LevelSelectionTest, PlayOpensTheGarageExceptOnTheModesOwnTowerCraneLevels) {
  struct Case {
    const char* mode;
    int level;
    bool garage;
    int vehicle;  // ProController::PreviousNum afterwards (it started at 3)
  };
  // Level 3 of the first mode is a crane level; the third mode's table has the
  // tower crane at that index, which must not skip the first mode's garage.
  const Case cases[] = {{"FirstMode", 3, true, 1},
                        {"SecondMode", 3, true, 12},
                        {"ThirdMode", 3, false, 3},
                        {"ThirdMode", 8, false, 3},
                        {"ThirdMode", 1, true, 15}};
  for (const Case& c : cases) {
    // All ten levels are unlocked so that the level of any row can be chosen by a tap.
    SettingsStore::setInt(std::string("T_Levels") + c.mode, 10);
    openGrid(c.mode);
    // Set again in each round, so a 3 found after Play means that the garage did not touch it.
    ProController::PreviousNum = 3;
    click(tile(c.level));
    click("/Canvas/LevelGrid/Play");
    EXPECT_FALSE(shown("/Canvas/LevelGrid")) << c.mode << c.level;
    EXPECT_EQ(pref(std::string(c.mode) + "C_LevelChoice"), c.level);
    EXPECT_EQ(ProController::PreviousNum, c.vehicle) << c.mode << c.level;
    EXPECT_EQ(shown("/Canvas/Garage"), c.garage) << c.mode << c.level;
    EXPECT_EQ(shown("/Canvas/Loading"), !c.garage) << c.mode << c.level;
    // By now the rows without a garage have passed from the loading overlay into GamePlay, while
    // the garage rows are still in this scene.
    step(2.1);
    EXPECT_EQ(activeScene(), c.garage ? "LevelSelection" : "GamePlay") << c.mode << c.level;
  }
}

TEST_F(LevelSelectionTest, BackLeavesForTheMainMenuAndTheNextVisitOpensOnTheModePanel) {
  openGrid();
  click("/Canvas/LevelGrid/TopBar/Back");
  EXPECT_TRUE(shown("/Canvas/LoadingBack"));
  // Back clears the flag at once, before the scene changes, which makes the next visit start on
  // the mode panel and not on the grid.
  EXPECT_FALSE(ChoicemodeSelection::ischoicemode);
  step(2.1);
  EXPECT_EQ(activeScene(), "MainMenu");
  load("LevelSelection");
  EXPECT_TRUE(shown("/Canvas/ModePanel"));
}

TEST_F(LevelSelectionTest, TheLevelCountAndModeIndexFollowTheModeName) {
  openGrid("ThirdMode");
  EXPECT_EQ(ChoicemodeSelection::modenum, 2);
  EXPECT_EQ(ChoicemodeSelection::totalLevelCount, 10);
  EXPECT_EQ(textAt(kLevelNo), "Level 1");
  step(0.2);
  EXPECT_EQ(textAt(kText).substr(0, 3), "Dri");  // the third mode's first objective
  // The third mode left 2 here. Writing 1 by hand makes it visible if an unknown name were mapped
  // to some index.
  ChoicemodeSelection::modenum = 1;
  ChoicemodeSelection::choiceModeName = "NoSuchMode";
  load("LevelSelection");
  EXPECT_EQ(ChoicemodeSelection::modenum, 1);  // another name changes neither
  // Still the 10 from the load before, since the unknown name brings no count of its own.
  EXPECT_EQ(ChoicemodeSelection::totalLevelCount, 10);
}

}  // namespace

namespace {

TEST_F(LevelSelectionTest, EachFinishedLevelShowsItsBestTimeUnderItsSlot) {
  SettingsStore::setInt("T_LevelsFirstMode", 4);
  SettingsStore::setInt("BestFirstMode1", 125);
  SettingsStore::setInt("BestFirstMode3", 61);
  SettingsStore::setInt("BestSecondMode2", 99);  // another mode's time stays with it
  openGrid();
  // 125 seconds are 2 × 60 + 5, and the seconds are padded to two digits: "2 : 05". In the same
  // way 61 becomes "1 : 01".
  EXPECT_EQ(textAt(slot(1) + "/Best"), "Best 2 : 05");
  EXPECT_EQ(textAt(slot(2) + "/Best"), "");
  EXPECT_EQ(textAt(slot(3) + "/Best"), "Best 1 : 01");
  // Level 4 is open but has no stored time, so its text is empty and not a time of zero.
  EXPECT_EQ(textAt(slot(4) + "/Best"), "");
  EXPECT_TRUE(shown(slot(3) + "/Best"));
}

}  // namespace
