/*
 * Drives the machines' parking by teleporting them into trigger volumes and stepping time while a
 * bar on the screen fills. A table covers what a machine does when its bar is full: lock its body,
 * remove the volume, and perhaps move, switch itself off, reset the bar or complete the mission.
 * The remaining tests cover the exceptions, such as leaving early, a failed contact, a second
 * vehicle or a mission that has already ended, and the hint triggers. Mission state and cash are
 * shared through GamePlayScript, so a double payment shows as a wrong sum.
 */
#include "engine/vehicle/VehicleController.h"
#include "game/machines/DiggerScript.h"
#include "game/machines/ProCraneFinal.h"
#include "game/machines/ProCraneScript.h"
#include "game/machines/TuckScript.h"
#include "tests/game/machines/MachineFixture.h"

namespace {

using nlohmann::json;

constexpr glm::vec3 kVolumeAt{20, 1.5f, 10};
constexpr float kVolumeYaw = 30.0f;
// One unit off the volume's centre in x and z and well below it, so a machine moved to the
// volume's pose can be told from one left where it stood.
constexpr glm::vec3 kInside{21, 0.05f, 11};

// Stays leaves the machine's pose alone, KeepsHeight takes the volume's x, z and yaw but the
// machine's own height, and Full takes the whole pose.
enum class Move { Stays, KeepsHeight, Full };

// What each machine's park action does once its bar is full.
struct ParkCase {
  const char* type;
  const char* bar;
  double fullAfter;  // seconds of standing: 1 / rate
  Move move;
  // Whether the machine's component is switched off, the bar is emptied, and the mission is
  // completed and paid.
  bool disables, resetsBar, completes;
};

void PrintTo(const ParkCase& c, std::ostream* os) { *os << c.type; }

// MachineFixture already is a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ParkActionTest : public MachineFixture, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(ParkActionTest, FullBarRunsTheMachinesParkAction) {
  const ParkCase& c = GetParam();
  site({machine("Machine", {0, 0.05f, 0}, {{{"type", c.type}}}), volume("Park", "park", kVolumeAt, kVolumeYaw)});
  teleport("/Machine", c.move == Move::Full ? kVolumeAt + glm::vec3(1, 0, 1) : kInside);
  hs::GameObject* m = at("/Machine");
  auto* body = m->getComponent<hs::Rigidbody>();
  // The two steps bracket the moment the bar fills, 0.2 s before and 0.2 s after. With 5 s to
  // fill, the bar stands at 4.8 / 5 = 0.96 here and nothing may have happened yet.
  step(c.fullAfter - 0.2);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(at("/Park")->activeSelf());
  EXPECT_NEAR(fill(c.bar), (c.fullAfter - 0.2) / c.fullAfter, 0.02);
  EXPECT_TRUE(at(c.bar)->parent()->activeSelf()) << "the bar shows while the machine stands in the volume";
  // Has to be read before the action runs: Stays compares the whole position with it, and
  // KeepsHeight the height.
  glm::vec3 before = m->transform().position();
  step(0.4);
  EXPECT_TRUE(body->isKinematic()) << "locked";
  EXPECT_FALSE(at("/Park")->activeSelf()) << "volume removed";
  glm::vec3 p = m->transform().position();
  float yaw = m->transform().eulerAngles().y;
  switch (c.move) {
    case Move::Stays:
      EXPECT_NEAR(glm::length(p - before), 0.0f, 0.05f);
      EXPECT_NEAR(yaw, 0.0f, 0.5f);
      break;
    case Move::KeepsHeight:
      EXPECT_NEAR(p.x, kVolumeAt.x, 1e-3f);
      EXPECT_NEAR(p.z, kVolumeAt.z, 1e-3f);
      EXPECT_NEAR(p.y, before.y, 0.05f);
      EXPECT_NEAR(yaw, kVolumeYaw, 0.01f);
      break;
    case Move::Full:
      EXPECT_LT(glm::length(p - kVolumeAt), 1e-3f);
      EXPECT_NEAR(yaw, kVolumeYaw, 0.01f);
      break;
  }
  hs::Component* machine = m->getComponent(c.type);
  EXPECT_EQ(machine->enabled(), !c.disables);
  // A bar that is not reset may already be draining, because removing the volume can count as
  // leaving it, so only more than half is asked for.
  if (c.resetsBar) EXPECT_EQ(fill(c.bar), 0.0f);
  else EXPECT_GT(fill(c.bar), 0.5f);
  // Two more seconds give a repeated completion time to show: a second payment would make the cash
  // differ from 2000.
  step(2.0);
  EXPECT_EQ(GamePlayScript::GameComplete, c.completes);
  EXPECT_EQ(cash(), c.completes ? 2000 : 0) << "completes at most once";
  EXPECT_TRUE(body->isKinematic());
}

// Fill times of 2.5, 5 and 10 s stand for rates of 0.4, 0.2 and 0.1 a second. The final crane, the
// digger and the forklift lock in place without ending the mission.
INSTANTIATE_TEST_SUITE_P(
    Machines, ParkActionTest,
    ::testing::Values(ParkCase{"ProCraneScript", kFiller, 5.0, Move::KeepsHeight, true, true, true},
                      ParkCase{"ProCraneFinal", kFiller, 10.0, Move::Full, true, true, false},
                      ParkCase{"DiggerScript", kFiller, 10.0, Move::Full, false, false, false},
                      ParkCase{"ForkLifterPro", kFiller, 10.0, Move::Full, false, false, false},
                      ParkCase{"TuckScript", kFiller, 5.0, Move::Stays, true, true, true},
                      ParkCase{"TransporterTuckScript", kStonefiller, 2.5, Move::Stays, false, false, true}));

class ParkHoldTest : public MachineFixture {};

TEST_F(ParkHoldTest, LeavingDrainsTheBarAndComingBackResumesFromWhatIsLeft) {
  site({machine("Crane", {0, 0.05f, 0}, {{{"type", "ProCraneScript"}}}), volume("Park", "park", kVolumeAt)});
  auto* crane = at("/Crane")->getComponent<ProCraneScript>();
  teleport("/Crane", kInside);
  step(3.0);
  EXPECT_TRUE(crane->ispark);
  teleport("/Crane", {0, 0.05f, 0});
  step(1.0);
  EXPECT_FALSE(crane->ispark);
  EXPECT_NEAR(fill(kFiller), 0.4f, 0.01f);
  teleport("/Crane", kInside);
  step(2.9);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  step(0.2);
  EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(ParkHoldTest, AFailedContactBarsTheFinalCranesParkingForGood) {
  json wall = object("Obstacle", {6, 1, 0}, {boxCollider({1, 2, 4})});
  wall["tag"] = "Failed";
  site({machine("Crane", {0, 0.05f, 0}, {{{"type", "ProCraneFinal"}}}), wall, volume("Park", "park", kVolumeAt)});
  auto* crane = at("/Crane")->getComponent<ProCraneFinal>();
  // Settling on the ground must not count as a failed contact, so the flag is checked before the
  // crane is pushed.
  frames(10);
  EXPECT_FALSE(crane->IsOnce);
  // At 8 units a second the crane can reach the wall, centred 6 units away, within the next
  // second.
  at("/Crane")->getComponent<hs::Rigidbody>()->setVelocity({8, 0, 0});
  step(1.0);
  EXPECT_TRUE(crane->IsOnce);
  teleport("/Crane", kInside);
  // Two seconds longer than this crane needs. The bar and ispark still work as usual, but the
  // lock, the move and the switching off don't follow.
  step(12.0);
  EXPECT_EQ(fill(kFiller), 1.0f) << "the bar fills and stays full";
  EXPECT_TRUE(crane->ispark);
  EXPECT_FALSE(at("/Crane")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_TRUE(at("/Park")->activeSelf());
  EXPECT_TRUE(crane->enabled());
  EXPECT_FALSE(GamePlayScript::GameComplete);
}

// With SecondObj set, the truck takes the volume's full pose and activates the second vehicle; in
// the table above, without it, the truck stays where it is and completes the mission.
TEST_F(ParkHoldTest, ATruckWithASecondVehicleHandsTheMissionOver) {
  json truck = machine("Truck", {0, 0.05f, 0},
                       {{{"type", "TuckScript"}, {"SecondObj", "/Digger"}},
                        {{"type", "VehicleController"},
                         {"wheelPositions", {{-0.9, 0.4, 1}, {0.9, 0.4, 1}, {-0.9, 0.4, -1}, {0.9, 0.4, -1}}}}});
  json digger = object("Digger", {-10, 0, 0}, json::array());
  // Starts inactive, so its activation can be tied to the bar filling between 4.8 and 5.2 s.
  digger["active"] = false;
  site({truck, digger, volume("Park", "park", kVolumeAt, kVolumeYaw)});
  // Hidden first, so the dialog seen later was opened by the handover.
  at("/Canvas/ObjectiveDialog")->setActive(false);
  teleport("/Truck", kInside);
  step(4.8);
  EXPECT_FALSE(at("/Digger")->activeSelf());
  step(0.4);
  hs::GameObject* t = at("/Truck");
  EXPECT_TRUE(at("/Digger")->activeSelf());
  EXPECT_LT(glm::length(t->transform().position() - kVolumeAt), 1e-3f) << "the truck stands in the volume's pose";
  EXPECT_NEAR(t->transform().eulerAngles().y, kVolumeYaw, 0.01f);
  EXPECT_TRUE(t->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_FALSE(t->getComponent<hs::VehicleController>()->enabled());
  EXPECT_FALSE(t->getComponent<TuckScript>()->enabled());
  EXPECT_FALSE(at("/Park")->activeSelf());
  EXPECT_EQ(fill(kFiller), 0.0f);
  EXPECT_TRUE(shown("/Canvas/ObjectiveDialog"));
  EXPECT_EQ(textAt("/Canvas/ObjectiveDialog/Panel/ObjectiveText"),
            "Drive the rig trailer out of the loading yard, past the road works, into bay 3.");
  // The delay would reveal a completion or payment that came late.
  step(3.0);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  EXPECT_EQ(cash(), 0);
}

TEST_F(ParkHoldTest, ATransportTruckParkedAfterTheMissionEndedChangesNothing) {
  site({machine("Transporter", {0, 0.05f, 0}, {{{"type", "TransporterTuckScript"}}}),
        volume("Park", "park", kVolumeAt)});
  // GameComplete becomes true on a game over as well, so it means ended and not won; cash shows
  // whether the mission was paid.
  GamePlayScript::instance->ShowGameOver();
  ASSERT_TRUE(GamePlayScript::GameComplete);
  teleport("/Transporter", kInside);
  // The bar needs 2.5 s, so it is full well before the end, yet the body stays free and the volume
  // stays active.
  step(4.0);
  EXPECT_EQ(fill(kStonefiller), 1.0f);
  EXPECT_FALSE(at("/Transporter")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_TRUE(at("/Park")->activeSelf());
  EXPECT_EQ(cash(), 0);
}

TEST_F(ParkHoldTest, ACraneParkedAfterTheTimeRanOutIsNotPaid) {
  site({machine("Crane", {0, 0.05f, 0}, {{{"type", "ProCraneScript"}}}), volume("Park", "park", kVolumeAt)});
  GamePlayScript::instance->ShowGameOver();
  teleport("/Crane", kInside);
  step(5.5);
  // Unlike the transport truck, the crane still locks after the mission has ended; only the cash
  // and the stars are withheld.
  EXPECT_TRUE(at("/Crane")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(hs::SettingsStore::getInt("LevelStars", 0), 0);
}

// The two volumes carry different tags: the park volume works through the bar and locks the
// digger, while the finish acts on contact.
TEST_F(ParkHoldTest, TheDiggerCompletesAtTheFinishOnceAndParkingOnlyLocksIt) {
  site({machine("Digger", {0, 0.05f, 0}, {{{"type", "DiggerScript"}}}),
        volume("Finish", "diggerComplete", {-20, 1.5f, 0}), volume("Park", "park", kVolumeAt)});
  auto* digger = at("/Digger")->getComponent<DiggerScript>();
  EXPECT_EQ(DiggerScript::instance, digger);
  EXPECT_TRUE(at("/Canvas/Controls/DiggerControls")->activeSelf());
  teleport("/Digger", kInside);
  // Emptying the history here ties the message checked below to the steps that follow.
  hs::Log::clearHistory();
  step(10.3);
  EXPECT_TRUE(at("/Digger")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_FALSE(GamePlayScript::GameComplete) << "parking does not complete the digger's mission";
  EXPECT_TRUE(hs::Log::contains("ASDASDS")) << "the removed volume counts as left";
  EXPECT_FALSE(digger->ispark);
  // The body is already locked, yet being placed in the finish volume must still be noticed within
  // 0.1 s, with no bar to fill.
  teleport("/Digger", {-20, 1.5f, 0});
  step(0.1);
  EXPECT_TRUE(GamePlayScript::GameComplete) << "at once, whatever the bar shows";
  EXPECT_TRUE(digger->isdiggerComplete);
  // The digger stays in the finish volume for two more seconds and must still be paid just once.
  step(2.0);
  EXPECT_EQ(cash(), 2000);
}

// The hint trigger of the crane, the forklift and the dump truck.
class HintTriggerTest : public MachineFixture, public ::testing::WithParamInterface<const char*> {};

// The parameter is the machine's component type. Both volumes switch themselves off on contact,
// but the hand appears for the first alone, so the limit belongs to the mission and not to a
// trigger.
TEST_P(HintTriggerTest, EachHintTriggerFiresOnceAndTheHandShowsOnce) {
  site({machine("Machine", {0, 0.05f, 0}, {{{"type", GetParam()}}}), volume("Hint1", "truckhand", {10, 1.5f, 0}),
        volume("Hint2", "truckhand", {30, 1.5f, 0})});
  EXPECT_FALSE(at("/Canvas/HUD/TruckHand")->activeSelf());
  teleport("/Machine", {10, 0.05f, 0});
  frames(2);
  EXPECT_TRUE(at("/Canvas/HUD/TruckHand")->activeSelf());
  EXPECT_FALSE(at("/Hint1")->activeSelf());
  // The hand goes away by itself within this time, which also makes sure that a hand seen at the
  // second trigger would be a new one.
  step(3.1);
  EXPECT_FALSE(at("/Canvas/HUD/TruckHand")->activeSelf());
  teleport("/Machine", {30, 0.05f, 0});
  frames(2);
  EXPECT_FALSE(at("/Hint2")->activeSelf()) << "the second trigger fires too";
  EXPECT_FALSE(at("/Canvas/HUD/TruckHand")->activeSelf()) << "but the hand is shown once a mission";
  EXPECT_TRUE(GamePlayScript::instance->istreehandActive);
}

INSTANTIATE_TEST_SUITE_P(Machines, HintTriggerTest, ::testing::Values("ProCraneScript", "ForkLifterPro", "TuckScript"));

}  // namespace
