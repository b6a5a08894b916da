/*
 * Feeds work reports straight to the machines' counting components, without simulating the work,
 * and checks the progress bar, the completion flag and the cash that follow. Tests build a small
 * scene with site(), send FillingSand through report(), and stop one report short of the goal
 * before sending the last. Further reports after the end show that the reward is paid once.
 * GameComplete and the Instance pointers are static, shared by the components and the tests.
 */
#include "engine/audio/AudioSource.h"
#include "game/machines/ConcreateMachineController.h"
#include "game/machines/RoadMakerLevel.h"
#include "game/machines/RoadRollerScript.h"
#include "game/machines/SandFillerScript.h"
#include "game/machines/SlabeManger.h"
#include "game/state/SoundManager.h"
#include "tests/game/machines/MachineFixture.h"

namespace {

using nlohmann::json;

// A parent with count children, Unit0 upwards. The counter takes its goal from the number of
// children: seven units give a totalVal of 7.
json units(const std::string& name, int count) {
  json kids = json::array();
  for (int i = 0; i < count; ++i) kids.push_back({{"name", "Unit" + std::to_string(i)}});
  return {{"name", name}, {"children", kids}};
}

class WorkCountersTest : public MachineFixture {
protected:
  // Calls the method by name through the type registry, so one helper serves the different
  // component classes. The object and the component must exist, as both lookups are dereferenced.
  static void report(const std::string& path, const char* type, int times) {
    for (int i = 0; i < times; ++i) hs::TypeRegistry::call(*at(path)->getComponent(type), "FillingSand", nullptr);
  }
};

TEST_F(WorkCountersTest, RoadRollerCompletesOnTheSeventhOfSevenHeaps) {
  site({units("Heaps", 7), object("Roller", {}, {{{"type", "RoadRollerScript"}, {"SandsObject", "/Heaps"}}})});
  auto* roller = RoadRollerScript::Instance;
  ASSERT_EQ(roller, at("/Roller")->getComponent<RoadRollerScript>());
  EXPECT_EQ(roller->totalVal, 7.0f);
  EXPECT_TRUE(at(kFiller)->parent()->activeSelf()) << "the bar it fills is shown";
  at(kFiller)->getComponent<hs::Image>()->setFillAmount(0.0f);
  hs::AudioSource* sfx = SoundManager::Instance()->audioSource.get();
  ASSERT_NE(sfx, nullptr);
  // Silenced first, so that playing afterwards can be put down to the report.
  sfx->stop();
  report("/Roller", "RoadRollerScript", 1);
  EXPECT_TRUE(sfx->isPlaying()) << "each heap plays the plant sound";
  report("/Roller", "RoadRollerScript", 5);
  EXPECT_NEAR(fill(kFiller), 6.0f / 7.0f, 1e-5f);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  report("/Roller", "RoadRollerScript", 1);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_NEAR(fill(kFiller), 1.0f, 1e-5f);
  report("/Roller", "RoadRollerScript", 1);  // a report after the end counts and completes nothing
  EXPECT_EQ(roller->fillingsand, 8);
  EXPECT_EQ(cash(), 2000);
}

TEST_F(WorkCountersTest, SandThrowerStopsTheSprintSoundOnlyForACharacter) {
  for (bool character : {true, false}) {
    SCOPED_TRACE(character);
    // The first round ends with GameComplete set, while the second expects it to be false after
    // two reports, so each round starts a new mission.
    startMission("Workshop", 0, 1);
    site({units("Patches", 3),
          object("Thrower", {},
                 {{{"type", "SandFillerScript"}, {"SandsObject", "/Patches"}, {"isCharacter", character}}})});
    EXPECT_EQ(fill(kStonefiller), 0.0f);
    EXPECT_TRUE(at("/Canvas/HUD/StoneFillerBg")->activeSelf());
    hs::AudioSource* nos = SoundManager::Instance()->Nos.get();
    nos->play();
    report("/Thrower", "SandFillerScript", 2);
    EXPECT_NEAR(fill(kStonefiller), 2.0f / 3.0f, 1e-5f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    report("/Thrower", "SandFillerScript", 1);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(nos->isPlaying(), !character);
  }
}

TEST_F(WorkCountersTest, ConcreteMachineCompletesOnThe84thReportAndSinksItsLoad) {
  site({object("Load", {}, json::array()),
        object("Paver", {}, {{{"type", "ConcreateMachineController"}, {"filler", kStonefiller}, {"mesh", "/Load"}}})});
  at(kStonefiller)->getComponent<hs::Image>()->setFillAmount(0.0f);
  report("/Paver", "ConcreateMachineController", 83);
  // 83 reports at 0.012 each make 0.996. One more such step would give 1.008, the first value past
  // full, which is why the 84th report completes.
  EXPECT_NEAR(fill(kStonefiller), 0.996f, 1e-4f);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  EXPECT_FALSE(hs::Log::contains("Level Complete"));
  report("/Paver", "ConcreateMachineController", 1);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(hs::Log::contains("Level Complete"));
  // 0.004 is what 83 steps of 0.012 leave of a height scale of 1.
  EXPECT_NEAR(at("/Load")->transform().localScale.y, 0.004f, 1e-4f);
  report("/Paver", "ConcreateMachineController", 3);
  EXPECT_EQ(cash(), 2000);
}

TEST_F(WorkCountersTest, SlabLayerCompletesOnThe21stSectionAndFlashesEachPlacement) {
  json effect = object("Effect", {}, json::array());
  effect["active"] = false;
  site({effect, object("Layer", {}, {{{"type", "SlabeManger"}, {"animationObject", "/Effect"}}})});
  at(kStonefiller)->getComponent<hs::Image>()->setFillAmount(0.0f);
  EXPECT_TRUE(at("/Canvas/HUD/StoneFillerBg")->activeSelf()) << "the progress bar is on screen from the start";
  report("/Layer", "SlabeManger", 1);
  EXPECT_TRUE(at("/Effect")->activeSelf());
  // The two steps bracket the 0.6 s: still shown at 0.55, hidden by 0.65.
  step(0.55);
  EXPECT_TRUE(at("/Effect")->activeSelf());
  step(0.1);
  EXPECT_FALSE(at("/Effect")->activeSelf()) << "hidden 0.6 s after the report";
  report("/Layer", "SlabeManger", 19);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  report("/Layer", "SlabeManger", 1);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_EQ(fill(kStonefiller), 1.0f);
  // Lets the 21st report's effect run out, so that the effect seen below comes from the 22nd.
  step(1.0);
  report("/Layer", "SlabeManger", 1);
  EXPECT_TRUE(at("/Effect")->activeSelf()) << "a 22nd report still shows the effect";
  EXPECT_EQ(at("/Layer")->getComponent<SlabeManger>()->fillingsand, 22);
  EXPECT_EQ(cash(), 2000);
}

// Game over comes first, then as many reports as would complete each counter: 2 for two heaps, 21
// for the slab layer. Neither cash nor stars may follow.
TEST_F(WorkCountersTest, ACounterWhoseMissionTimedOutCompletesNothing) {
  site({units("Heaps", 2), object("Roller", {}, {{{"type", "RoadRollerScript"}, {"SandsObject", "/Heaps"}}}),
        object("Layer", {}, {{{"type", "SlabeManger"}}})});
  GamePlayScript::instance->ShowGameOver();
  report("/Roller", "RoadRollerScript", 2);
  report("/Layer", "SlabeManger", 21);
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(hs::SettingsStore::getInt("LevelStars", 0), 0);
}

TEST_F(WorkCountersTest, ARollerWithoutHeapsIsALoggedLevelDefect) {
  site({object("Roller", {}, {{{"type", "RoadRollerScript"}}})});
  EXPECT_TRUE(hs::Log::contains("RoadRollerScript on /Roller has no SandsObject"));
  // With no heaps there is no goal to reach, and reports must not count as reaching it.
  report("/Roller", "RoadRollerScript", 2);
  EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(WorkCountersTest, RoadMakerLevelRegistersItsStages) {
  site({object("Truck", {}, json::array()), object("Road", {}, json::array()),
        object("Level", {}, {{{"type", "RoadMakerLevel"}, {"TruckLevel", "/Truck"}, {"RoadLevel", "/Road"}}})});
  ASSERT_NE(RoadMakerLevel::instance, nullptr);
  EXPECT_EQ(RoadMakerLevel::instance->RoadLevel.get(), at("/Road"));
  EXPECT_EQ(RoadMakerLevel::instance->TruckLevel.get(), at("/Truck"));
}

}  // namespace
