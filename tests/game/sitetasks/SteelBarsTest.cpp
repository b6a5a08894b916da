/*
 * Carries steel bars to their markers by hook and by cage, and checks how each kind of bar is
 * fixed, counted and finally completes the mission. With the hook, a pick point moves onto the
 * hook, its bar becomes dynamic and hangs from it by a hinge, and a marker touching the bar places
 * it. The tests bring the marker to the hanging bar, which avoids swinging the load. The cage
 * instead releases one bar per marker and lets it travel there alone. ObjectsManager holds the
 * total, so a test picks its counter to decide whether a bar is the last.
 */
#include "engine/anim/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/machines/MoveToPoint.h"
#include "game/mission/ObjectsManager.h"
#include "game/sitetasks/SteelBar.h"
#include "game/sitetasks/SteelBarRoof.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

// A crane hook (kinematic, tagged "bucket"), steel bars lying with their pick
// points, and markers whose first child is the ghost of the bar.
class SteelBarsTest : public SiteFixture {
protected:
  // Each bar is a root with two siblings, the bar and its pick point, tied by a hinge and by paths
  // in both directions. The paths are built from the name, so names must be unique within a site.
  // The caller's placement component decides the kind of bar and only gets its pick point filled
  // in here.
  static json bar(const std::string& name, glm::vec3 at, json placement) {
    std::string root = "/" + name;
    placement["Pickpoint"] = root + "/PickPoint";
    // The anchor is the top of the bar, half of its 0.6 height above the centre, so it hangs by
    // its end.
    json hinge = {{"type", "HingeJoint"}, {"connectedBody", root + "/PickPoint"}, {"anchor", {0, 0.3, 0}}};
    // These two values are handed to the machine's sliders when the hook takes the bar; the first
    // test reads them back from SliderHandler.
    json pick = {{"type", "SteelBarPickPoint"}, {"rb", root + "/Bar"}, {"slider13val", -1}, {"slider10val", 0.5}};
    return object(
        name, "Untagged", at, {},
        json::array({object("Bar", "Untagged", {0, 0, 0}, {body(true), box({0.3f, 0.6f, 0.3f}), hinge, placement}),
                     object("PickPoint", "Untagged", {0, 0.5f, 0},
                            {body(true), box({0.4f, 0.4f, 0.4f}, true), {{"type", "AudioSource"}}, pick},
                            json::array({object("Ring", "Untagged", {0, 0, 0}, {}),
                                         object("Glow", "Untagged", {0, 0, 0}, {})}))}));
  }
  // The trigger is 3 units wide, so a bar hanging slightly off the marker's centre still touches
  // it. Tests park markers at height 20, out of reach, until the bar is on the hook.
  static json marker(const std::string& name, glm::vec3 at) {
    return object(name, "barPos", at, {box({3, 3, 3}, true)},
                  json::array({object("Ghost", "Untagged", {0, 0, 0}, {{{"type", "MeshRenderer"}}})}));
  }
  static json hook() { return object("Hook", "bucket", {0, 8, 0}, {body(true), box({0.5f, 0.5f, 0.5f}, true)}); }
  static json counter(int total) {
    return object("Counter", "Untagged", {0, 0, 0}, {{{"type", "ObjectsManager"}, {"TotalObjectsCount", total}}});
  }
  static hs::Slider& hookSlider() { return *at("/Canvas/Controls/HukSlider/Slider13")->getComponent<hs::Slider>(); }
  // The hook is a kinematic trigger and is moved by its transform, so a few physics steps are
  // needed before the pick point answers.
  static void hookTo(glm::vec3 p) {
    place("/Hook", p);
    steps(3);
  }
  static bool connected() { return GamePlayScript::instance->SteelBarConnect; }
};

TEST_F(SteelBarsTest, TheHookTakesOneBarAtATimeAndRestsItsSlider) {
  site(json::array({counter(2), hook(), bar("BarA", {0, 0, 0}, {{"type", "SteelBar"}}),
                    bar("BarB", {6, 0, 0}, {{"type", "SteelBar"}})}));
  // This is exactly where BarA's pick point lies, 0.5 above its root. The pick point then becomes
  // a child of the hook at local zero, so it follows each later move of the hook.
  hookTo({0, 0.5f, 0});
  EXPECT_TRUE(connected());
  hs::GameObject* pick = at("/Hook/PickPoint");
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->transform().localPosition, glm::vec3(0.0f));
  EXPECT_FALSE(at("/BarA/Bar")->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_TRUE(at("/Hook/PickPoint/Ring")->activeSelf());
  EXPECT_FALSE(at("/Hook/PickPoint/Glow")->activeSelf());
  EXPECT_EQ(SliderHandler::Slider13Val, -1.0f);
  EXPECT_EQ(SliderHandler::Slider10Val, 0.5f);
  EXPECT_FALSE(hookSlider().interactable);
  // BarB's pick point must stay under its own root with its glow on: SteelBarConnect is still set,
  // and one hanging bar blocks the next.
  hookTo({6, 0.5f, 0});  // a second pick point while a bar hangs
  EXPECT_NE(at("/BarB/PickPoint"), nullptr);
  EXPECT_EQ(at("/BarB/PickPoint/Glow")->activeSelf(), true);
  // The slider was locked when the bar was taken and must be usable again within these 4 s, even
  // though the bar has not been placed.
  seconds(4.0);
  EXPECT_TRUE(hookSlider().interactable);
}

TEST_F(SteelBarsTest, AWallBarIsFixedOnItsMarkerAndCounts) {
  json placement = {{"type", "SteelBar"}, {"_barposition", {0, 1, 0.5}}, {"rotationAngel", {0, 0, 90}}};
  site(json::array({counter(2), hook(), bar("BarA", {0, 0, 0}, placement), marker("Marker", {0, 20, 0})}));
  EXPECT_EQ(totalText(), " / 2");
  hookTo({0, 0.5f, 0});
  // Gives the bar a value to lose. Without it, the check for 0 after placing would pass even if
  // nothing reset the bar.
  setStoneFill(0.4f);
  place("/Marker", {0, 0, 0});  // the marker comes to the hanging bar
  steps(3);
  hs::GameObject* placed = at("/Marker/Bar");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().localPosition, glm::vec3(0, 1, 0.5f));
  EXPECT_NEAR(placed->transform().localEulerAngles().z, 90.0f, 0.01f);
  // A placed bar is scenery: with body, hinge and script gone it can neither swing nor be placed
  // again. The marker loses its collider too, so it cannot take a second bar.
  EXPECT_EQ(placed->getComponent<hs::Rigidbody>(), nullptr);
  EXPECT_EQ(placed->getComponent<hs::HingeJoint>(), nullptr);
  EXPECT_EQ(placed->getComponent<SteelBar>(), nullptr);
  EXPECT_EQ(at("/Hook/PickPoint"), nullptr);
  EXPECT_EQ(at("/Marker/Ghost")->getComponent<hs::MeshRenderer>(), nullptr);
  EXPECT_EQ(at("/Marker")->getComponent<hs::BoxCollider>(), nullptr);
  EXPECT_EQ(stoneFill(), 0.0f);
  EXPECT_FALSE(connected());
  EXPECT_EQ(counterText(), "1");
  EXPECT_EQ(hintLine(), "Load another Object");
}

TEST_F(SteelBarsTest, TruckBarsStayWhereTheyWerePutAndTheLastCompletesOnce) {
  site(json::array(
      {counter(1), hook(), bar("BarA", {0, 0, 0}, {{"type", "SteelBarForTruck"}}), marker("Marker", {0, 20, 0})}));
  hookTo({0, 0.5f, 0});
  // The marker is turned while still out of reach, because the bar takes its rotation from it on
  // contact.
  at("/Marker")->transform().setLocalEulerAngles({0, 30, 0});
  place("/Marker", {0, 0, 0});
  steps(3);
  EXPECT_EQ(at("/Marker"), nullptr);
  hs::GameObject* placed = at("/Bar");
  ASSERT_NE(placed, nullptr);
  // The expected rotation is the marker's turn followed by the bar's own fixed turn; the order
  // matters, since quaternion products do not commute.
  glm::quat expected = hs::Transform::fromEuler({0, 30, 0}) * hs::Transform::fromEuler({-90, 0, -90});
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(placed->transform().rotation(), expected)), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(placed->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(GamePlayScript::instance->count, 1);
  EXPECT_EQ(completions(), 1);
}

// The bar fills at about 0.7 per second while the marker touches and drains at the same rate when
// it is gone. So 1 s gives 0.7, half a second away leaves 0.35, 0.8 s more gives 0.91, still short
// of full, and the last 0.4 s passes 1 and places the bar. Progress is kept between contacts and
// not restarted.
TEST_F(SteelBarsTest, ARoofBarWaitsForAFullBarAndDrainsWhenMovedAway) {
  site(json::array(
      {counter(2), hook(), bar("BarA", {0, 0, 0}, {{"type", "SteelBarRoof"}}), marker("Marker", {0, 20, 0})}));
  EXPECT_EQ(totalText(), " /2");
  hookTo({0, 0.5f, 0});
  place("/Marker", {0, 0, 0});
  seconds(1.0);
  EXPECT_NEAR(stoneFill(), 0.7f, 0.03f);
  EXPECT_NE(at("/BarA/Bar"), nullptr);  // not yet placed
  place("/Marker", {0, 20, 0});
  seconds(0.5);
  EXPECT_NEAR(stoneFill(), 0.35f, 0.03f);
  place("/Marker", {0, 0, 0});
  seconds(0.8);
  EXPECT_NE(at("/BarA/Bar"), nullptr);
  seconds(0.4);
  hs::GameObject* placed = at("/Marker/Bar");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(at("/Marker/Ghost"), nullptr);  // the whole ghost goes
  EXPECT_NEAR(placed->transform().localEulerAngles().x, 90.0f, 0.01f);
  EXPECT_EQ(counterText(), "1");
  EXPECT_FALSE(connected());
}

// A cage of two bars carried by the claw crane; each marker sends one bar.
TEST_F(SteelBarsTest, TheCageSendsABarPerMarkerAndShowsTheNextObjectAfterTheLast) {
  // Both components start disabled: the bar rides as a plain child of the cage until a marker
  // releases it. Its collider is expected on again once it has arrived.
  auto cageBar = [](int i) {
    return object("Bar" + std::to_string(i), "Untagged", {0, 0, 0},
                  {{{"type", "MoveToPoint"}, {"enabled", false}}, {{"type", "BoxCollider"}, {"enabled", false}}});
  };
  // The marker is a child of the slot because the released bar is sent to the marker's parent, as
  // the target check below shows.
  auto slot = [](const std::string& name, glm::vec3 p) {
    return object(
        name, "Untagged", p, {},
        json::array({object("Marker", "barPos", {0, 0, 0}, {box({2, 2, 2}, true), {{"type", "MeshRenderer"}}})}));
  };
  json manager = {{"type", "ObjectsManager"},
                  {"TotalObjectsCount", 2},
                  {"Objects", {"/Hints/A", "/Hints/B"}},
                  {"NextObj", "/Next"}};
  site(json::array(
      {object("Counter", "Untagged", {0, 0, 0}, {manager}),
       object("Hints", "Untagged", {0, 0, 0}, {},
              json::array({object("A", "Untagged", {0, 0, 0}, {}), inactive(object("B", "Untagged", {0, 0, 0}, {}))})),
       inactive(object("Next", "Untagged", {0, 0, 0}, {})),
       object("Cage", "Untagged", {0, 10, 0},
              {body(true), box({1, 1, 1}, true), {{"type", "CageWallScript"}, {"bars", {"/Cage/Bar0", "/Cage/Bar1"}}}},
              json::array({cageBar(0), cageBar(1)})),
       slot("Slot0", {5, 0, 0}), slot("Slot1", {-5, 0, 0}), slot("Slot2", {0, 0, 5})}));
  // Slots lie far enough apart for the cage to touch one marker at a time, so each move releases a
  // single bar.
  place("/Cage", {5, 0, 0});
  steps(2);
  // The released bar is found at the scene root. It has to leave the cage, or the next move of the
  // cage would drag it away from its slot.
  hs::GameObject* bar0 = at("/Bar0");
  ASSERT_NE(bar0, nullptr);
  EXPECT_TRUE(bar0->getComponent<MoveToPoint>()->enabled());
  EXPECT_EQ(bar0->getComponent<MoveToPoint>()->target.get(), at("/Slot0"));
  EXPECT_EQ(at("/Slot0/Marker")->getComponent<hs::MeshRenderer>(), nullptr);
  EXPECT_EQ(at("/Slot0/Marker")->getComponent<hs::BoxCollider>(), nullptr);
  EXPECT_EQ(counterText(), "1");
  EXPECT_TRUE(at("/Hints/B")->activeSelf());
  place("/Cage", {-5, 0, 0});
  steps(2);
  EXPECT_NE(at("/Bar1"), nullptr);
  EXPECT_TRUE(at("/Next")->activeSelf());
  EXPECT_EQ(completions(), 1);
  EXPECT_EQ(ObjectsManager::instance->ObjectCount, 1);  // the last bar does not call ShowText
  // Both bars are out, so a third marker must stay as it is: it keeps its collider and the count
  // stays at 2.
  place("/Cage", {0, 0, 5});
  steps(2);
  EXPECT_NE(at("/Slot2/Marker")->getComponent<hs::BoxCollider>(), nullptr);
  EXPECT_EQ(GamePlayScript::instance->count, 2);
  // The bars travel on their own after release, so their arrival is checked last, when the cage
  // has long moved on.
  seconds(3);
  EXPECT_NEAR(glm::distance(bar0->transform().position(), at("/Slot0")->transform().position()), 0.0f, 1e-3f);
  EXPECT_TRUE(bar0->getComponent<hs::BoxCollider>()->enabled());
}

}  // namespace
