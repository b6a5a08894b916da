/*
 * Checks how loads change hands: a pipe from the ground to the hook to its target, a crate from
 * the forks to its zone, and loose objects onto a bed or into a bucket. Tests move the carriers
 * with place() and let steps() pass so that the triggers fire. A hand-over shows in an object's
 * path, because taking a load makes it a child of the carrier and setting it down returns it to
 * the top level. Control values, counters and completions are then checked to react once per load.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/mission/ObjectsManagerforkLifter.h"
#include "game/sitetasks/CrateScript.h"
#include "game/sitetasks/PipeScript.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

class LoadsTest : public SiteFixture {
protected:
  // Dereferenced unchecked, so the scene must contain the control panel at this path.
  static hs::Slider& hookSlider() { return *at("/Canvas/Controls/HukSlider/Slider13")->getComponent<hs::Slider>(); }
  static glm::vec3 positionOf(const std::string& path) { return at(path)->transform().position(); }
};

// A pipe lying on the ground, the pipe that rides on the hook, and two
// target positions; the level wants one pipe.
class PipeTest : public LoadsTest {
protected:
  // The carried pipe exists from the start but is inactive; the swap switches it on instead of
  // creating one. The target is turned by 45 degrees so that the laid pipe's heading can be told
  // from the one it has on the hook.
  void SetUp() override {
    LoadsTest::SetUp();
    json target = object("Target", "PipePos", {8, 0, 0}, {box({2, 2, 2}, true)});
    target["rotation"] = {0, 45, 0};
    site(json::array(
        {object("Counter", "Untagged", {0, 0, 0}, {{{"type", "ObjectsManager"}, {"TotalObjectsCount", 1}}}),
         object("Pipe", "Untagged", {0, 0, 0},
                {body(true),
                 box({2, 0.5f, 0.5f}),
                 {{"type", "PipeScript"}, {"FakePipe", "/Fake"}, {"PipeToPlace", "/Carried"}}}),
         inactive(object("Carried", "Untagged", {0, 0, 0},
                         {box({2, 0.5f, 0.5f}, true), {{"type", "PipeScript"}, {"PipeToPlace", "/Carried"}}})),
         object("Fake", "Untagged", {8, 0, 0}, {}), target,
         object("Hook", "bucket", {0, 8, 0}, {body(true), box({0.5f, 0.5f, 0.5f}, true)})}));
  }
};

TEST_F(PipeTest, TheHookSwapsTheGroundPipeForTheCarriedOne) {
  EXPECT_FALSE(at("/Fake")->activeSelf());  // hidden as soon as the pipe's script is enabled
  place("/Hook", {0, 0.5f, 0});
  steps(2);
  EXPECT_FALSE(at("/Pipe")->activeSelf());
  EXPECT_FALSE(at("/Fake")->activeSelf());
  hs::GameObject* carried = at("/Hook/Carried");
  ASSERT_NE(carried, nullptr);
  EXPECT_TRUE(carried->activeSelf());
  // The pipe hangs 0.4 below the hook and turned by 90 degrees, whatever way the ground pipe lay.
  EXPECT_EQ(carried->transform().localPosition, glm::vec3(0, -0.4f, 0));
  EXPECT_NEAR(carried->transform().localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(SliderHandler::Slider13Val, 1.0f);
  // The pick-up sets the hook's control itself and locks the slider for a while; within two
  // seconds the player has it back.
  EXPECT_FALSE(hookSlider().interactable);
  seconds(2.0);
  EXPECT_TRUE(hookSlider().interactable);
}

TEST_F(PipeTest, TheCarriedPipeIsLaidAtTheTargetAndCompletesOnce) {
  place("/Hook", {0, 0.5f, 0});
  steps(2);
  // The pick-up has left the value at 1. Only by changing it here can the 1 expected below be
  // credited to the laying.
  SliderHandler::Slider13Val = -1.0f;  // the player lowers the hook again
  // Hanging 0.4 lower, the pipe arrives at (8, 0.2, 0.2): inside the target's box but off its
  // centre, so the snap to (8, 0, 0) shows.
  place("/Hook", {8, 0.6f, 0.2f});
  steps(2);
  hs::GameObject* laid = at("/Carried");
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->tag, "Untagged");
  EXPECT_NEAR(glm::distance(positionOf("/Carried"), glm::vec3(8, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(laid->transform().eulerAngles().y, 45.0f, 0.01f);
  // With its script gone and the target removed, the laid pipe cannot be laid or counted again.
  EXPECT_EQ(laid->getComponent<PipeScript>(), nullptr);
  EXPECT_EQ(at("/Target"), nullptr);
  EXPECT_EQ(SliderHandler::Slider13Val, 1.0f);
  EXPECT_EQ(GamePlayScript::instance->count, 1);
  EXPECT_EQ(completions(), 1);
}

// A crate, the forklift's forks that fix it, and two target zones that the
// counter reveals one by one.
class CrateTest : public LoadsTest {
protected:
  // The counter wants two crates while its list holds a single zone, so setting down the first
  // crate leaves the level open. The zone starts inactive and is revealed by the pick-up.
  void SetUp() override {
    LoadsTest::SetUp();
    json zone = [](const std::string& name, glm::vec3 p) {
      return inactive(object(name, "PipePos", p, {box({3, 3, 3}, true)}));
    }("Zone0", {10, 0, 0});
    site(json::array(
        {object("Counter", "Untagged", {0, 0, 0},
                {{{"type", "ObjectsManagerforkLifter"}, {"TotalObjectsCount", 2}, {"Objects", {"/Zones/Zone0"}}}}),
         object("Zones", "Untagged", {0, 0, 0}, {}, json::array({zone})),
         object("Crate", "Object", {0, 0, 0},
                {body(true), box({1, 1, 1}), {{"type", "CrateScript"}, {"ArrowToHide", "/Crate/Arrow"}}},
                json::array({object("Arrow", "Untagged", {0, 1.5f, 0}, {})})),
         object("Forks", "Picked", {0, 6, 0}, {body(true), box({1.2f, 0.3f, 1.2f}, true), {{"type", "FixBox"}}})}));
  }
  // At y = 0.2 the forks' trigger overlaps the crate, which reaches from -0.5 to 0.5.
  static void pickUp() {
    place("/Forks", {0, 0.2f, 0});
    steps(2);
  }
};

TEST_F(CrateTest, TheForksTakeTheCrateOnceAndShowItsTarget) {
  pickUp();
  hs::GameObject* crate = at("/Forks/Crate");
  ASSERT_NE(crate, nullptr);
  // The crate loses its "Object" tag as it is taken, which is how it differs from one still
  // waiting on the ground.
  EXPECT_EQ(crate->tag, "Untagged");
  EXPECT_EQ(crate->transform().localPosition, glm::vec3(0.0f));
  EXPECT_NEAR(crate->transform().localEulerAngles().x, 270.0f, 0.01f);
  EXPECT_EQ(SliderHandler::Slider7Val, 1.0f);
  EXPECT_TRUE(at("/Zones/Zone0")->activeSelf());
  EXPECT_EQ(at("/Forks/Crate/Arrow"), nullptr);
  EXPECT_EQ(crate->getComponent<hs::Rigidbody>(), nullptr);
  // The body is removed at the pick-up and comes back, kinematic, about a second later.
  seconds(1.05);
  ASSERT_NE(crate->getComponent<hs::Rigidbody>(), nullptr);
  EXPECT_TRUE(crate->getComponent<hs::Rigidbody>()->isKinematic());
  // Cleared by hand, because a second pick-up would set it to 1 again.
  SliderHandler::Slider7Val = 0.0f;
  place("/Forks", {0, 6, 0});
  steps(2);
  place("/Forks", {0, 0.2f, 0});  // the same crate meets the forks again
  steps(2);
  EXPECT_EQ(SliderHandler::Slider7Val, 0.0f);
}

TEST_F(CrateTest, TheCrateFillsInItsZoneLosesALittleOnLeavingAndCountsOnce) {
  pickUp();
  // Waits until the crate has its body back before taking it to the zone.
  seconds(1.1);
  place("/Forks", {10, 0.2f, 0});
  // The bar gains about 0.003 per step, so 100 steps make 0.3. Leaving the zone then costs 0.1.
  steps(100);
  EXPECT_NEAR(stoneFill(), 0.3f, 0.01f);
  place("/Forks", {0, 6, 0});
  steps(2);
  EXPECT_NEAR(stoneFill(), 0.2f, 0.01f);
  // Half a unit off the zone's centre, so that the final position shows the crate being snapped
  // into place.
  place("/Forks", {10.5f, 0.2f, 0.5f});
  // From 0.2, 260 steps lead to about 0.98, still short of full and still on the forks; ten more
  // take it past 1 and the crate is set down.
  steps(260);
  EXPECT_LT(stoneFill(), 1.0f);
  EXPECT_NE(at("/Forks/Crate"), nullptr);
  steps(10);
  hs::GameObject* crate = at("/Crate");
  ASSERT_NE(crate, nullptr);  // set down, off the forks
  EXPECT_NEAR(glm::distance(positionOf("/Crate"), glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
  EXPECT_EQ(crate->getComponent<CrateScript>(), nullptr);
  EXPECT_EQ(at("/Zones/Zone0"), nullptr);
  EXPECT_EQ(stoneFill(), 0.0f);
  EXPECT_EQ(GamePlayScript::instance->count, 1);
  EXPECT_EQ(ObjectsManagerforkLifter::instance->ObjectCount, 1);
  // One of two crates is placed, so the player is asked for the next and nothing completes.
  EXPECT_EQ(hintLine(), "Load another Object");
  EXPECT_EQ(completions(), 0);
}

TEST_F(CrateTest, TheLastCrateCompletesOnceThoughItReportsTwice) {
  // A level of one crate: the controller's count and the crate counter both reach it.
  ObjectsManagerforkLifter::instance->TotalObjectsCount = 1;
  GamePlayScript::instance->TotalCount = 1;
  // The reward is compared as a difference, which would be twice totalCoins if both counters
  // completed the level.
  int cashBefore = cash();
  pickUp();
  seconds(1.1);
  place("/Forks", {10, 0.2f, 0});
  // At about 0.003 per step, 340 steps fill the bar in a single stay with a little to spare.
  steps(340);
  EXPECT_EQ(GamePlayScript::instance->count, 1);
  EXPECT_EQ(ObjectsManagerforkLifter::instance->ObjectCount, 1);
  EXPECT_EQ(completions(), 1);
  EXPECT_EQ(cash() - cashBefore, GamePlayScript::instance->totalCoins);
}

// Two kinds of carrier share this scene at separate spots: the bed takes a tagged object and lets
// go of it again, the bucket takes a load that has the pick-up script.
TEST_F(LoadsTest, CarriersTakeObjectsAlongAndBucketsTakeTheirLoad) {
  site(json::array(
      {object("Bed", "Untagged", {0, 0, 0},
              {body(true), box({2, 1, 2}, true), {{"type", "MakeChild"}, {"isSetPosition", true}}}),
       part("Stone", "Object", {6, 0.4f, 0}, {0.5f, 0.5f, 0.5f}),
       object("Load", "Untagged", {-6, 0, 0}, {body(false), box({0.5f, 0.5f, 0.5f}), {{"type", "MaterialPickPoint"}}}),
       object("Ground", "Untagged", {0, -1.5f, 0}, {box({40, 1, 40})}),
       object("Bucket", "bucket", {-6, 6, 0}, {body(true), box({1, 1, 1}, true)})}));
  place("/Stone", {0.3f, 0.2f, 0});
  steps(2);
  ASSERT_NE(at("/Bed/Stone"), nullptr);
  // The stone went in at x = 0.3; isSetPosition moves it to the bed's origin.
  EXPECT_EQ(at("/Bed/Stone")->transform().localPosition, glm::vec3(0.0f));
  place("/Bed", {3, 0, 0});
  steps(1);
  EXPECT_NEAR(positionOf("/Bed/Stone").x, 3.0f, 1e-4f);
  // This sets a world position far above the bed's trigger, so the stone leaves it and returns to
  // the top level.
  at("/Bed/Stone")->transform().setPosition({3, 8, 0});  // tipped out
  steps(2);
  EXPECT_NE(at("/Stone"), nullptr);

  place("/Bucket", {-6, 0.2f, 0});
  steps(2);
  hs::GameObject* load = at("/Bucket/Load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->transform().localPosition, glm::vec3(0.0f));
  // The load becomes kinematic and loses its collider, so neither gravity nor contacts can pull it
  // off the bucket.
  EXPECT_TRUE(load->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_EQ(load->getComponent<hs::BoxCollider>(), nullptr);
  place("/Bucket", {-6, 4, 0});
  // Thirty steps give a body that was still falling time to drop well beyond the tolerance.
  steps(30);
  EXPECT_NEAR(positionOf("/Bucket/Load").y, 4.0f, 1e-3f);  // it rides, it does not fall
}

}  // namespace
