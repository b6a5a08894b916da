/*
 * Drives the cutter, the rock and the two stone-counting zones through small scenes built in JSON,
 * then reads the effects back from scene paths, HUD texts and static counters. The cutter tests
 * share one flow: build the site, click the cutter button, move the machine onto a piece and let
 * time pass, because a piece comes loose about a second after the touch. The last two tests carry
 * stones into a trigger zone by placing them there and stepping. Completion is counted in these
 * scenes, so a repeated or late completion shows up as a wrong number.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/sitetasks/StonesDestroy.h"
#include "game/state/SoundManager.h"
#include "tests/game/sitetasks/SiteFixture.h"

namespace {

using json = nlohmann::json;

// The cutter head on its machine, the zone in front of the rock, and a rock
// of four kinematic pieces tagged "drop".
class CutterTest : public SiteFixture {
protected:
  // Health and MinHealth decide when the rock breaks, so they are the only values a test chooses.
  // With 3 and 1, two loose pieces wear it down to 1 and the next one breaks it; with 1 and 1 the
  // first loose piece does.
  void build(int health, int minHealth) {
    json head = {{"type", "RotateCutter"},
                 {"MetalicEffect", "prefabs/site/Sparks"},
                 {"DestroyParti", "prefabs/site/Dust"},
                 {"EffectTrans", "/Cutter/Head/Tip"},
                 {"CutterBlade", "/Cutter/Head/Blade"},
                 {"CutterTrigger", "/Cutter/Head"}};
    // The cutting volume comes first on the head: the reference takes the first box.
    json trigger = box({1, 1, 1}, true);
    // Starts disabled like the blade below, so the button test can show that a click turns both
    // on.
    trigger["enabled"] = false;
    json solid = box({0.2f, 0.2f, 0.2f});
    json pieces = json::array();
    for (int i = 0; i < 4; ++i) {
      json rb = body(true);
      // A nonzero start value lets a test see the constraints cleared to 0 when the piece comes
      // loose.
      rb["constraints"] = 126;
      // Pieces stand 3 units apart, far enough for the cutting volume to reach one at a time.
      pieces.push_back(object("P" + std::to_string(i), "drop", {3.0f * i, 0, 0}, {rb, box({0.5f, 0.5f, 0.5f})}));
    }
    // DestroyParti here is the inactive scene object /Rubble, which breaking activates; on the
    // cutter head the same key names a prefab that is spawned.
    json rock = {{"type", "StonesDestroy"}, {"Health", health},          {"MinHealth", minHealth},  {"MinSize", 0.4},
                 {"MaxSize", 0.6},          {"DestroyParti", "/Rubble"}, {"Demolishsound", "/Rock"}};
    site(json::array(
        {object("Cutter", "Player", {0, 10, 0}, {body(true), box({0.5f, 0.5f, 0.5f})},
                json::array({object("Head", "Untagged", {0, 0, 0}, {trigger, solid, head},
                                    json::array({object("Tip", "Untagged", {0, 0.5f, 0}, {}),
                                                 object("Blade", "Untagged", {0, 0, 0},
                                                        {{{"type", "rotateCutterBlade"}, {"enabled", false}}})}))})),
         object("Area", "StoneArea", {0, 20, 0}, {box({3, 3, 3}, true)}),
         object("Rock", "Untagged", {20, 0, 0}, {{{"type", "AudioSource"}}, rock}, pieces),
         inactive(object("Rubble", "Untagged", {20, 0, 0}, {}))}));
  }
  // The steps after the move let the new overlap be noticed before the caller goes on or moves the
  // cutter again.
  static void cutterTo(glm::vec3 p) {
    place("/Cutter", p);
    steps(2);
  }
  // Height 10 lies between the rock at 0 and the area at 20, clear of both.
  static void cutterAway() { cutterTo({0, 10, 0}); }
  // World position of a piece that is still in the rock: the rock's x of 20 plus the local offset
  // from build(), so piece 2 is at 26.
  static glm::vec3 piece(int i) { return {20.0f + 3.0f * i, 0, 0}; }
  // Leaves the piece again at once, so whatever happens to it later does not depend on the cutter
  // staying there.
  static void touchPiece(int i) {
    cutterTo(piece(i));
    cutterAway();
  }
  static StonesDestroy& rock() { return *at("/Rock")->getComponent<StonesDestroy>(); }
  static bool clickCutter() { return at("/Canvas/Controls/CutterBtn")->getComponent<hs::Button>()->click(); }
};

// Entering the area hides it and lights the glow on the button; the first click puts the glow out.
TEST_F(CutterTest, TheButtonSwitchesTheCutterAndTheAreaHintsAtIt) {
  build(3, 1);
  EXPECT_TRUE(shown("/Canvas/Controls/CutterBtn"));
  EXPECT_EQ(totalText(), " / 1");
  place("/Cutter", {0, 20, 0});
  steps(2);
  EXPECT_FALSE(at("/Area")->activeSelf());
  EXPECT_TRUE(shown("/Canvas/Controls/CutterBtn/CutterGlow"));
  ASSERT_TRUE(clickCutter());
  EXPECT_FALSE(shown("/Canvas/Controls/CutterBtn/CutterGlow"));
  EXPECT_TRUE(RotateCutter::instance->isActive);
  EXPECT_TRUE(at("/Cutter/Head/Blade")->getComponent<rotateCutterBlade>()->enabled());
  EXPECT_TRUE(at("/Cutter/Head")->getComponent<hs::BoxCollider>()->enabled());  // the cutting volume
  EXPECT_TRUE(SoundManager::Instance()->CutterSound->isPlaying());
  glm::quat before = at("/Cutter/Head/Blade")->transform().localRotation;
  frames(1);
  // Multiplying by the inverse of the old rotation leaves just the turn made in that one frame,
  // whatever its axis.
  float turned = glm::degrees(glm::angle(at("/Cutter/Head/Blade")->transform().localRotation * glm::inverse(before)));
  EXPECT_NEAR(turned, 50.0f, 0.01f);
  ASSERT_TRUE(clickCutter());
  EXPECT_FALSE(RotateCutter::instance->isActive);
  EXPECT_FALSE(at("/Cutter/Head/Blade")->getComponent<rotateCutterBlade>()->enabled());
  EXPECT_FALSE(SoundManager::Instance()->CutterSound->isPlaying());
}

// The waits add up from the touch: still fixed at 0.8 s, loose at 1.1 s, sparks gone at 2.1 s,
// dust gone at 3.1 s, piece gone at 4.7 s. Changing one wait shifts the later checks.
TEST_F(CutterTest, ATouchedPieceComesLooseASecondLaterWhateverTheCutterDoes) {
  build(3, 1);
  clickCutter();
  touchPiece(0);
  hs::GameObject* p0 = at("/Rock/P0");
  ASSERT_NE(p0, nullptr);
  EXPECT_EQ(p0->tag, "Untagged");
  ASSERT_TRUE(RotateCutter::instance->mat);
  EXPECT_EQ(RotateCutter::instance->mat->name, "Sparks");
  clickCutter();  // switched off before the piece comes loose
  seconds(0.8);
  EXPECT_TRUE(p0->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_EQ(rock().Health, 3);
  seconds(0.3);
  EXPECT_EQ(rock().Health, 2);
  EXPECT_EQ(at("/P0"), p0);  // detached from the rock
  EXPECT_FALSE(p0->getComponent<hs::Rigidbody>()->isKinematic());
  EXPECT_EQ(p0->getComponent<hs::Rigidbody>()->constraints(), 0);
  // The random size is kept on the rock, so the piece's scale can be compared with it exactly.
  EXPECT_EQ(p0->transform().localScale, glm::vec3(rock().size));
  EXPECT_GE(rock().size, 0.4f);
  EXPECT_LE(rock().size, 0.6f);
  EXPECT_EQ(hs::Haptics::pulses(), 1);
  EXPECT_TRUE(hs::Log::contains("Haptic pulse: medium impact"));
  ASSERT_TRUE(RotateCutter::instance->ParticelEffect);
  EXPECT_EQ(RotateCutter::instance->ParticelEffect->name, "Dust");
  seconds(1.0);
  EXPECT_FALSE(RotateCutter::instance->mat);  // sparks last 2 s
  seconds(1.0);
  EXPECT_FALSE(RotateCutter::instance->ParticelEffect);
  EXPECT_NE(at("/P0"), nullptr);
  seconds(1.6);
  EXPECT_EQ(at("/P0"), nullptr);  // gone 3.5 s after coming loose
}

TEST_F(CutterTest, APieceIsCutOnceAndTheRockBreaksAndCompletesOnce) {
  build(3, 1);
  clickCutter();
  touchPiece(0);
  // The piece is still fixed in its place during the first second, so the cutter really overlaps
  // it again; only the changed tag keeps it from being cut twice.
  touchPiece(0);  // already untagged
  seconds(1.2);
  EXPECT_EQ(rock().Health, 2);
  touchPiece(1);
  seconds(1.2);
  EXPECT_EQ(rock().Health, 1);
  EXPECT_FALSE(rock().Broken);
  // Two pieces touched together: the first breaks the rock, the second still wears it.
  place("/Cutter", piece(2));
  // A single step per piece puts both touches well inside the one-second delay. Health then goes
  // from 1 to 0 to -1, while the stone count and the completion stay at 1.
  steps(1);
  place("/Cutter", piece(3));
  steps(1);
  cutterAway();
  seconds(1.2);
  EXPECT_TRUE(rock().Broken);
  EXPECT_EQ(rock().Health, -1);
  EXPECT_EQ(RotateCutter::StonesCount, 1);
  EXPECT_EQ(counterText(), "1");
  EXPECT_TRUE(at("/Rubble")->activeSelf());
  EXPECT_EQ(completions(), 1);
  // Together with the 1.2 s above this passes the 1 s delay plus the 3.5 s lifetime.
  seconds(3.6);
  EXPECT_TRUE(at("/Rock")->children().empty());
}

TEST_F(CutterTest, ARockAtItsLowestHealthBreaksOnTheFirstLoosePiece) {
  build(1, 1);
  clickCutter();
  touchPiece(1);
  seconds(1.1);
  EXPECT_TRUE(rock().Broken);
  // Pieces that were never touched must be freed too when the rock breaks.
  for (const auto& child : at("/Rock")->children()) {
    EXPECT_EQ(child->tag, "Untagged");
    EXPECT_FALSE(child->getComponent<hs::Rigidbody>()->isKinematic());
  }
  EXPECT_EQ(completions(), 1);
}

TEST_F(SiteFixture, TheTenthStoneFillsTheBarAndCompletesOnce) {
  json stones = json::array();
  for (int i = 0; i < 11; ++i) {
    std::string name = "S";  // built in steps: GCC 12 misreads "S" + to_string(i) as an oversized copy
    name += std::to_string(i);
    stones.push_back(part(name, "Object", {2.0f * i, 10, 0}, {0.4f, 0.4f, 0.4f}));
  }
  site(json::array({object("Zone", "Untagged", {0, 0, 0}, {box({3, 3, 3}, true), {{"type", "StonesScript"}}}),
                    object("Bed", "Untagged", {0, 10, 0}, {}, stones)}));
  // Nine stones stop one short of the goal, so the tenth alone must fill the bar and complete the
  // level.
  for (int i = 0; i < 9; ++i) {
    place("/Bed/S" + std::to_string(i), {0, 0, 0});
    steps(1);
  }
  EXPECT_TRUE(shown("/Canvas/HUD/StoneFillerBg"));
  EXPECT_EQ(StonesScript::stonesAmount, 9);
  EXPECT_NE(at("/S0"), nullptr);  // each falls free of its carrier
  EXPECT_EQ(at("/S0")->tag, "Untagged");
  EXPECT_LT(stoneFill(), 1.0f);
  EXPECT_FALSE(GamePlayScript::GameComplete);
  place("/Bed/S9", {0, 0, 0});
  steps(1);
  EXPECT_EQ(stoneFill(), 1.0f);
  EXPECT_EQ(completions(), 1);
  place("/Bed/S10", {0, 0, 0});
  steps(2);
  // The count runs on past ten, so completion must not fire again for the eleventh stone.
  EXPECT_EQ(StonesScript::stonesAmount, 11);
  EXPECT_EQ(completions(), 1);
}

TEST_F(SiteFixture, UnloadedStonesCountAndLeaveAHeapOnItsSide) {
  json area = {{"type", "AreaScript"}, {"TotalObjectsCount", 2}, {"StonesPrefab", "prefabs/site/StoneHeap"}};
  site(json::array({object("Area", "Untagged", {0, 0, 0}, {box({6, 3, 6}, true), area}),
                    part("Stone1", "stones", {10, 0, 0}), part("Stone2", "stones", {14, 0, 0})}));
  EXPECT_EQ(GamePlayScript::instance->TotalCount, 2);
  EXPECT_EQ(totalText(), "/ 2");
  place("/Stone1", {1, 0.5f, 2});
  steps(2);
  EXPECT_FALSE(at("/Stone1")->activeSelf());
  EXPECT_EQ(at("/Stone1")->tag, "Untagged");
  EXPECT_EQ(counterText(), "1");
  hs::GameObject* heap = at("/StoneHeap");
  ASSERT_NE(heap, nullptr);
  EXPECT_NEAR(glm::distance(heap->transform().position(), glm::vec3(1, 0.5f, 2)), 0.0f, 1e-4f);
  EXPECT_NEAR(heap->transform().eulerAngles().x, 270.0f, 0.01f);
  // Once the game is over, the stone that would make 2 of 2 must not complete the level.
  GamePlayScript::instance->ShowGameOver();  // time runs out before the last stone
  place("/Stone2", {-1, 0.5f, 0});
  steps(2);
  EXPECT_EQ(completions(), 0);
}

}  // namespace
