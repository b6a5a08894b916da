/*
 * Checks the counters that tally deliveries in a task: a report raises the count, reveals the next
 * object, may show a hint for a moment, and completes the mission when the total is reached. A
 * test describes its scene in JSON, passes it to site(), which returns the GamePlayScript, and
 * then calls the counter through its static instance. Results are read back from the HUD texts,
 * the log, the active flags of the objects and the number of completions.
 */
#include "game/mission/ObjectivePanelScript.h"
#include "game/mission/ObjectsManager.h"
#include "game/mission/ObjectsManagerforkLifter.h"
#include "game/mission/VehicleManagerScript.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

class TaskCountersTest : public SiteFixture {
protected:
  // The things start inactive, so one that is found active later was revealed by the counter.
  static json things(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i)
      list.push_back(inactive(object("Thing" + std::to_string(i), "Untagged", {0, 0, 0}, {})));
    return list;
  }
  // These paths must match the names given in things() and the parent name used in counter().
  static json paths(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back("/Things/Thing" + std::to_string(i));
    return list;
  }
  // The total and the list length are separate, so a scene can promise more than it lists: total 4
  // with listed 1 gives a count of 4 but only Thing0. The extra keys are merged last and replace a
  // default of the same name.
  static json counter(const std::string& type, int total, int listed, json extra = json::object()) {
    json c = {{"type", type}, {"TotalObjectsCount", total}, {"Objects", paths(listed)}};
    c.update(extra);
    return json::array(
        {object("Things", "Untagged", {0, 0, 0}, {}, things(listed)), object("Counter", "Untagged", {0, 0, 0}, {c})});
  }
  static bool thingShown(int i) { return at("/Things/Thing" + std::to_string(i))->activeSelf(); }
};

TEST_F(TaskCountersTest, RoofDeliveriesCountRevealAndCompleteOnTheLast) {
  GamePlayScript& gp = site(counter("ObjectsManager", 3, 3));
  ObjectsManager& m = *ObjectsManager::instance;
  EXPECT_EQ(gp.TotalCount, 3);
  EXPECT_EQ(totalText(), "/ 3");
  EXPECT_TRUE(shown("/Canvas/HUD/CountObjectPanel"));
  m.ActiveFirst();
  EXPECT_TRUE(thingShown(0));
  // The number delivered is also the index of the next thing: delivery 1 reveals Thing1 and
  // delivery 2 reveals Thing2, the last of the three.
  for (int delivered = 1; delivered <= 2; ++delivered) {
    m.ShowTextRoof();
    EXPECT_EQ(counterText(), std::to_string(delivered));
    EXPECT_TRUE(thingShown(delivered));
    EXPECT_EQ(hintLine(), "Load another Object");
    seconds(2.1);
    EXPECT_EQ(hintLine(), "");
  }
  // Two of three are delivered at this point, so nothing may have completed yet.
  EXPECT_FALSE(hs::Log::contains("Completed..."));
  m.ShowTextRoof();
  EXPECT_EQ(counterText(), "3");
  EXPECT_TRUE(hs::Log::contains("Completed..."));
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_EQ(completions(), 1);
}

TEST_F(TaskCountersTest, ALastDeliveryReportedTwiceCompletesOnce) {
  // The pipe task reports to CheckCount first, then to the counter.
  GamePlayScript& gp = site(counter("ObjectsManager", 2, 2, {{"isShowText", true}}));
  ObjectsManager& m = *ObjectsManager::instance;
  int cashBefore = cash();
  // The two calls share the work: CheckCount raises the count, while ShowText reveals the next
  // thing and, with isShowText set, shows the hint.
  gp.CheckCount();
  m.ShowText();
  EXPECT_EQ(counterText(), "1");
  EXPECT_TRUE(thingShown(1));
  EXPECT_EQ(hintLine(), "Load another Object");
  gp.CheckCount();
  m.ShowText();
  EXPECT_EQ(completions(), 1);
  // The second pair of calls reaches the total of 2. Comparing the cash catches a reward paid
  // twice, which the completion count alone might not show.
  EXPECT_EQ(cash() - cashBefore, gp.totalCoins);
}

TEST_F(TaskCountersTest, SilentRevealAndTheDelayedNextBox) {
  site(counter("ObjectsManager", 3, 3));
  ObjectsManager& m = *ObjectsManager::instance;
  m.ShowText();
  EXPECT_TRUE(thingShown(1));
  EXPECT_EQ(hintLine(), "");
  EXPECT_EQ(counterText(), "0");  // CheckCount writes the count, not ShowText
  m.ActiveNextBox();
  // Checked on both sides of the delay: Thing2 is still hidden after 0.2 s and visible by 0.4 s.
  seconds(0.2);
  EXPECT_FALSE(thingShown(2));
  seconds(0.2);
  EXPECT_TRUE(thingShown(2));
  EXPECT_EQ(m.ObjectCount, 2);
}

TEST_F(TaskCountersTest, AShortObjectListIsALoggedDefectNotACrash) {
  // Four are promised but only index 0 is listed, so the first report already asks for a missing
  // index 1. It must be logged, and the mission stays open.
  site(counter("ObjectsManager", 4, 1));
  ObjectsManager::instance->ShowText();
  EXPECT_TRUE(hs::Log::contains("no object 1 in Objects (level defect)"));
  EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(TaskCountersTest, TheHintHandIsOfferedOnceAtStart) {
  site(counter("ObjectsManager", 2, 2, {{"ShowHand", true}}));
  EXPECT_TRUE(shown("/Canvas/HUD/TruckHand"));
  seconds(3.1);
  EXPECT_FALSE(shown("/Canvas/HUD/TruckHand"));
}

TEST_F(TaskCountersTest, ForkliftCratesShowTheirTargetAndCount) {
  // Revealing and counting are separate calls in this counter: ActiveNextObject walks the list and
  // ShowText counts. The total of 2 can therefore be reached with a list of one, and a third
  // ShowText must not complete again.
  GamePlayScript& gp = site(counter("ObjectsManagerforkLifter", 2, 1));
  ObjectsManagerforkLifter& m = *ObjectsManagerforkLifter::instance;
  EXPECT_EQ(gp.TotalCount, 2);
  EXPECT_EQ(totalText(), "/ 2");
  m.ActiveNextObject();
  EXPECT_TRUE(thingShown(0));
  m.ShowText();
  EXPECT_EQ(hintLine(), "Load another Object");
  m.ActiveNextObject();  // beyond the list of one
  EXPECT_TRUE(hs::Log::contains("no object 1 in Objects (level defect)"));
  m.ShowText();
  EXPECT_EQ(completions(), 1);
  m.ShowText();
  EXPECT_EQ(completions(), 1);
}

TEST_F(TaskCountersTest, TheFirstVehicleOpensTheSecondBayAndTheSecondCompletes) {
  // Built by hand because this counter takes ParkingPositions instead of Objects and a total. Bay2
  // starts inactive, so the first report has something to open.
  site(json::array(
      {object("Bays", "Untagged", {0, 0, 0}, {}, json::array({inactive(object("Bay2", "Untagged", {0, 0, 0}, {}))})),
       object("Counter", "Untagged", {0, 0, 0},
              {{{"type", "VehicleManagerScript"}, {"ParkingPositions", {"/Bays/Bay2"}}}})}));
  VehicleManagerScript& m = *VehicleManagerScript::instance;
  const std::string dialogText = "/Canvas/ObjectiveDialog/Panel/ObjectiveText";
  m.ShowText();
  EXPECT_TRUE(at("/Bays/Bay2")->activeSelf());
  EXPECT_EQ(textAt(dialogText), "Load another Vehicle");
  EXPECT_FALSE(GamePlayScript::GameComplete);
  seconds(2.1);
  EXPECT_EQ(textAt(dialogText), "");
  m.ShowText();
  EXPECT_TRUE(hs::Log::contains("Completed..."));
  EXPECT_EQ(completions(), 1);
}

TEST_F(TaskCountersTest, ACounterAfterATimeOutCompletesNothing) {
  GamePlayScript& gp = site(counter("ObjectsManager", 1, 1));
  // With a total of 1 the single delivery below would normally complete the mission; the game over
  // before it must prevent that.
  gp.ShowGameOver();
  ObjectsManager::instance->ShowTextRoof();
  EXPECT_EQ(completions(), 0);
}

}  // namespace
