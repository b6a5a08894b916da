/*
 * Checks how a mission opens: the level is created from mode and number, its objective is typed
 * letter by letter, and OK lets the player in. The tests start the scene through startMission,
 * advance time with step and read the canvas by object path. OK stays disabled until the text is
 * whole; its click then hides the dialog, reveals StartObject and sets GameStart. The station test
 * loads a small scene of its own instead.
 */
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/mission/ActiveStation.h"
#include "game/mission/LevelsHandlerScript.h"
#include "game/mission/ObjectivePanelScript.h"
#include "tests/game/mission/MissionFixture.h"

namespace {

class LevelLoadingTest : public MissionFixture {
protected:
  hs::Button& okButton() { return *at("/Canvas/ObjectiveDialog/Panel/OkButton")->getComponent<hs::Button>(); }
  static std::string objectiveText() { return textAt("/Canvas/ObjectiveDialog/Panel/ObjectiveText"); }
};

TEST_F(LevelLoadingTest, CreatesTheTemplateOfTheModeAndTypesItsObjective) {
  // Mode index and table rows count from 0 while levels count from 1, so level 4 of SecondMode has
  // its objective at text(1, 3).
  startMission("SecondMode", 1, 4);
  ASSERT_TRUE(LevelsHandlerScript::_Level);
  EXPECT_EQ(LevelsHandlerScript::_Level->path(), "/Level4");
  ObjectiveTable table = ObjectiveTable::load("objectives");
  const std::string& story = *table.text(1, 3);
  // The story must outlast the ten letters typed below, or OK would already be enabled at the
  // second check.
  ASSERT_GT(story.size(), 10u);
  EXPECT_TRUE(shown("/Canvas/ObjectiveDialog"));
  EXPECT_FALSE(okButton().interactable);
  // One letter takes 0.05 s, so 0.5 s gives about ten; the tolerance of one allows for frame
  // timing.
  step(0.05 * 10);
  EXPECT_EQ(objectiveText(), story.substr(0, objectiveText().size()));
  EXPECT_NEAR(static_cast<double>(objectiveText().size()), 10.0, 1.0);
  EXPECT_FALSE(okButton().interactable);
  step(0.05 * static_cast<double>(story.size()));
  EXPECT_EQ(objectiveText(), story);
  EXPECT_TRUE(okButton().interactable);
}

TEST_F(LevelLoadingTest, OkHidesTheDialogRevealsTheLevelAndLetsThePlayerIn) {
  startMission(2);
  EXPECT_FALSE(okButton().click());  // still typing
  step(10);
  // The level exists while the briefing is up, but its StartObject stays inactive until OK.
  EXPECT_FALSE(at("/Level2/StartObject")->activeSelf());
  ASSERT_TRUE(okButton().click());
  EXPECT_FALSE(shown("/Canvas/ObjectiveDialog"));
  EXPECT_TRUE(at("/Level2/StartObject")->activeSelf());
  EXPECT_TRUE(GamePlayScript::GameStart);
}

// A tap on the text while it types shows it whole, and OK works at once; the
// typewriter then has nothing left to add.
TEST_F(LevelLoadingTest, ATapOnTheTypingTextShowsItWholeAndOkWorks) {
  startMission(3);
  const std::string story = *ObjectiveTable::load("objectives").text(0, 2);
  step(0.05 * 5);
  ASSERT_LT(objectiveText().size(), story.size());
  hs::GameObject* text = at("/Canvas/ObjectiveDialog/Panel/ObjectiveText");
  glm::vec2 screen = hs::Application::screenSize();
  // Clicking the button component directly would pass even if another element covered the text, so
  // the hit test first proves that a tap at its centre lands on it.
  hs::Component* tapped = hs::UiLayout::hitTest(
      hs::UiLayout::screenRect(*text->getComponent<hs::RectTransform>(), screen).center(), screen);
  ASSERT_EQ(tapped, text->getComponent<hs::Button>()) << "a tap on the text reaches it";
  ASSERT_TRUE(text->getComponent<hs::Button>()->click());
  EXPECT_EQ(objectiveText(), story);
  EXPECT_TRUE(okButton().interactable);
  // One second is time for twenty more letters, enough to expose a typewriter still running.
  step(1.0);
  EXPECT_EQ(objectiveText(), story) << "nothing typed twice";
  ASSERT_TRUE(text->getComponent<hs::Button>()->click());
  EXPECT_EQ(objectiveText(), story) << "a tap on the whole text changes nothing";
  EXPECT_TRUE(okButton().click());
}

TEST_F(LevelLoadingTest, ReShownDialogsAndAnEmptyStory) {
  startMission(1);
  auto& panel = *ObjectivePanelScript::instance;
  step(10);
  // An empty story has nothing to type, so OK is enabled at once, without a step.
  panel.showObjectForNextLevel("");
  EXPECT_EQ(objectiveText(), "");
  EXPECT_TRUE(okButton().interactable);
  panel.OkClicked();
  // This call opens the hidden dialog again and shows entry 2 whole, with no typing: the text is
  // compared before time moves.
  panel.ShowObjectiveText(2);
  EXPECT_TRUE(shown("/Canvas/ObjectiveDialog"));
  EXPECT_EQ(objectiveText(), *ObjectiveTable::load("objectives").text(0, 2));
  panel.ShowObjectiveText(99);  // beyond the list: the dialog keeps its text
  EXPECT_EQ(objectiveText(), *ObjectiveTable::load("objectives").text(0, 2));
  EXPECT_TRUE(hs::Log::contains("No objective text 99"));
  panel.ShowObjectiveTextSecond(7);
  EXPECT_EQ(objectiveText(), *ObjectiveTable::load("objectives").text(0, 0));
}

TEST_F(LevelLoadingTest, UnknownModeCreatesNoLevel) {
  startMission("NoMode", 0, 1);
  EXPECT_EQ(at("/Level1"), nullptr);
}

// Covers all 30 pairs of mode and level. The null check is an ASSERT because the next line
// dereferences the pointer.
TEST_F(LevelLoadingTest, EveryLevelOfEveryModeHasATemplateAndAnObjective) {
  ObjectiveTable table = ObjectiveTable::load("objectives");
  const char* modes[] = {"FirstMode", "SecondMode", "ThirdMode"};
  for (int m = 0; m < 3; ++m)
    for (int n = 1; n <= 10; ++n) {
      EXPECT_TRUE(hs::Assets::exists(std::string("levels/") + modes[m] + "/Level" + std::to_string(n)));
      ASSERT_NE(table.text(m, n - 1), nullptr) << modes[m] << n;
      EXPECT_FALSE(table.text(m, n - 1)->empty());
    }
}

// One set-up for the station test: the mode and level being played, and whether the station should
// end up inactive.
struct StationCase {
  const char* mode;
  int level;
  bool hidden;
};

TEST_F(LevelLoadingTest, ActiveStationActsFromItsLevelOnInItsModeOnly) {
  // With levelnum 5, level 4 is just below the threshold, 5 is on it and 9 is past it. FirstMode
  // level 7 is high enough but in the wrong mode.
  StationCase cases[] = {
      {"ThirdMode", 4, false}, {"ThirdMode", 5, true}, {"ThirdMode", 9, true}, {"FirstMode", 7, false}};
  for (const auto& c : cases) {
    // Each case starts from a reset engine, so a station hidden by an earlier case cannot affect
    // the next.
    hs::Engine::get().reset();
    ChoicemodeSelection::choiceModeName = c.mode;
    hs::SettingsStore::setInt(std::string(c.mode) + "C_LevelChoice", c.level);
    loadJson("S", {{"objects",
                    {{{"name", "Station"}},
                     {{"name", "Switch"},
                      {"components",
                       {{{"type", "ActiveStation"},
                         {"modeName", "ThirdMode"},
                         {"levelnum", 5},
                         {"obj", "/Station"},
                         {"isActive", false}}}}}}}});
    frames(1);
    EXPECT_EQ(!at("/Station")->activeSelf(), c.hidden) << c.mode << " " << c.level;
  }
}

}  // namespace
