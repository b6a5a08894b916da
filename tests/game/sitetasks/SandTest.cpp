/*
 * Swings a bucket between a sand pile and a truck body and follows the two loads that fill the
 * truck. Touching the pile takes a load, touching the truck pours it, and tweens then move the HUD
 * stone bar, the heap and the pile over the next seconds, so the checks depend on how much time
 * has been stepped. The first pour stops the bar at half and asks for more; the second completes
 * the mission. Later swings must change nothing, whether the bucket is empty, still pouring or
 * back for a third load.
 */
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "game/sitetasks/SandScript.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

// A bucket (kinematic, with its trigger) that the test swings between the
// sand pile and the truck body, as the digger's arm would.
class SandTest : public SiteFixture {
protected:
  // The fixture's object() takes no scale, so the load, heap and pile mesh get theirs in the JSON
  // before the site is built. They are the starting points of the tweens: the load grows from 0 to
  // 1, and the heap from 0.1 to 1 and then to 2.
  void SetUp() override {
    SiteFixture::SetUp();
    json sand = {{"type", "SandScript"},          {"sandParticles", "/Bucket"},
                 {"SandObject", "/Truck/Heap"},   {"GroundMeshObject", "/Pile/Mesh"},
                 {"sandrendrer", "/Bucket/Load"}, {"rendere", "/Bucket/Load"},
                 {"Arrow1", "/Arrow1"},           {"Arrow2", "/Arrow2"}};
    json load = object("Load", "Untagged", {0, 0, 0}, {{{"type", "MeshRenderer"}, {"enabled", false}}});
    load["scale"] = {0, 0, 0};
    json heap = object("Heap", "Untagged", {0, 0, 0}, {});
    heap["scale"] = {1, 0.1, 1};
    json mesh = object("Mesh", "Untagged", {0, 0, 0}, {});
    mesh["scale"] = {3, 2, 1.5};
    site(json::array({
        object("Bucket", "bucket", kAway,
               {body(), box({1, 1, 1}, true), sand, {{"type", "ParticleSystem"}, {"playOnAwake", false}}},
               json::array({load})),
        object("Pile", "sand", {10, 0, 0}, {box({2, 2, 2})}, json::array({mesh})),
        object("Truck", "truckbody", {-10, 0, 0}, {box({2, 2, 2})}, json::array({heap})),
        object("Arrow1", "Untagged", {0, 3, 0}, {}),
        inactive(object("Arrow2", "Untagged", {0, 3, 0}, {})),
    }));
  }

  // Two steps at the target let the trigger enter, and two more at the resting place, ten units
  // from pile and truck, let it exit. Without the way back, a second swing to the same place would
  // be no new contact. One swing takes 4 steps, or 0.08 s.
  static void swingTo(glm::vec3 p) {
    place("/Bucket", p);
    steps(2);
    place("/Bucket", kAway);
    steps(2);
  }
  static void pick() { swingTo({10, 0, 0}); }
  static void dump() { swingTo({-10, 0, 0}); }
  static SandScript& sand() { return *at("/Bucket")->getComponent<SandScript>(); }
  static float heapHeight() { return at("/Truck/Heap")->transform().localScale.y; }

  static constexpr glm::vec3 kAway{0, 0, 0};
};

TEST_F(SandTest, TwoLoadsFillTheBarAndTheSecondCompletes) {
  pick();
  EXPECT_EQ(SliderHandler::Slider9Val, 1.0f);
  EXPECT_FALSE(sand().sandpick);
  EXPECT_TRUE(at("/Bucket/Load")->getComponent<hs::MeshRenderer>()->enabled());
  EXPECT_TRUE(at("/Bucket")->getComponent<hs::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(at("/Arrow1")->activeSelf());
  EXPECT_TRUE(at("/Arrow2")->activeSelf());
  // Runs past the end of the growing and shrinking tweens, since the scales below are compared
  // exactly.
  seconds(3.1);
  EXPECT_EQ(at("/Bucket/Load")->transform().localScale, glm::vec3(1.0f));
  EXPECT_EQ(at("/Pile/Mesh")->transform().localScale, glm::vec3(2.6f, 1.5f, 1.2f));

  dump();
  EXPECT_EQ(SliderHandler::Slider9Val, -1.0f);
  EXPECT_TRUE(sand().sandpick);
  EXPECT_FALSE(at("/Bucket/Load")->getComponent<hs::MeshRenderer>()->enabled());
  seconds(1.0);
  EXPECT_GT(stoneFill(), 0.15f);
  EXPECT_LT(stoneFill(), 0.35f);
  seconds(1.1);
  EXPECT_EQ(stoneFill(), 0.5f);
  EXPECT_TRUE(sand().halfFill);
  EXPECT_EQ(hintLine(), "Fill Again...");
  seconds(1.0);
  EXPECT_EQ(heapHeight(), 1.0f);
  EXPECT_FALSE(GamePlayScript::GameComplete);

  // The dump follows at once, while the new load is still growing: pouring needs a load taken, not
  // a load fully shown.
  pick();
  dump();
  seconds(0.8);
  EXPECT_FALSE(GamePlayScript::GameComplete);  // the bar passes 1 about half-way
  seconds(0.4);
  EXPECT_TRUE(GamePlayScript::GameComplete);
  EXPECT_TRUE(sand().completeFill);
  seconds(2.0);
  EXPECT_EQ(stoneFill(), 1.0f);  // the rest of the tween sets it full again
  EXPECT_EQ(heapHeight(), 2.0f);
  EXPECT_EQ(completions(), 1);
}

// The empty-bucket rule does not hold for the first pour, which works without a pick. After that
// pour, a dump needs a new pick, as the next test shows.
TEST_F(SandTest, DumpingBeforeAnyPickStillPoursTheFirstHalf) {
  dump();
  seconds(2.1);
  EXPECT_EQ(stoneFill(), 0.5f);
  EXPECT_EQ(hintLine(), "Fill Again...");
  seconds(1.0);
  EXPECT_EQ(heapHeight(), 1.0f);
}

TEST_F(SandTest, AnEmptyBucketAndAThirdLoadDoNothing) {
  pick();
  dump();
  seconds(2.1);
  dump();  // empty bucket: no second dump
  seconds(2.1);
  EXPECT_EQ(stoneFill(), 0.5f);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  pick();
  dump();
  seconds(2.1);
  ASSERT_EQ(completions(), 1);
  pick();  // a third approach to the pile: the bucket takes nothing
  EXPECT_FALSE(sand().sandpick);
  EXPECT_EQ(SliderHandler::Slider9Val, -1.0f);
  dump();
  seconds(2.1);
  EXPECT_EQ(completions(), 1);
}

TEST_F(SandTest, FillAgainIsShownOnceAndTheFirstPourIsNotDoubled) {
  pick();
  dump();
  seconds(0.5);
  dump();  // brushing the body again while the first load pours
  seconds(2.0);
  EXPECT_EQ(stoneFill(), 0.5f);
  EXPECT_EQ(hintLine(), "Fill Again...");
  // The hint clears itself after a while. The dumps that follow use an empty bucket, and the line
  // must stay blank and not be shown again.
  seconds(2.1);
  EXPECT_EQ(hintLine(), "");
  for (int i = 0; i < 3; ++i) dump();
  seconds(2.1);
  EXPECT_EQ(hintLine(), "");
}

}  // namespace
