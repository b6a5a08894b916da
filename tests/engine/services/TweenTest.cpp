/*
 * Steps tweens frame by frame at 60 frames a second and checks every value they deliver.
 * TweenProbe is the receiver: it is registered under its name so that the scene JSON can create it
 * and tweens can call its operations by string. Since it stores one entry per call, the tests read
 * both timing and easing from the length and content of its list. Running tweens are static state,
 * so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Describe.h"
#include "engine/services/Tween.h"
#include "tests/support/EngineFixture.h"

namespace {

// Records every value a tween hands it.
class TweenProbe : public hs::Component {
public:
  std::vector<float> values;
  int chained = 0;
  void Set(float v) { values.push_back(v); }
  // Starts another tween from inside a tween's callback, once.
  void Chain(float v) {
    values.push_back(v);
    // The counter lets only the first call start tweens; otherwise each later frame of the outer
    // tween would add 50 more.
    if (chained++ == 0)
      for (int i = 0; i < 50; ++i) hs::Tween::value(this, 0.0f, 1.0f, 0.1f, "Set");
  }
};

// Initialising this constant registers the type before main runs the tests, in time for the first
// scene that names it.
const bool registered =
    hs::describe<TweenProbe>("TweenProbe").op("Set", &TweenProbe::Set).op("Chain", &TweenProbe::Chain).done();

}  // namespace

namespace hs {
namespace {

using namespace hs::test;

class TweenTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tween::reset();
    loadJson("S", {{"objects",
                    {{{"name", "A"}, {"components", {{{"type", "TweenProbe"}}}}},
                     {{"name", "B"}, {"scale", {2, 2, 2}}, {"components", {{{"type", "TweenProbe"}}}}}}}});
    frames(1);
  }
  void TearDown() override {
    Tween::reset();
    EngineFixture::TearDown();
  }
  TweenProbe& probe(const char* path = "/A") { return *at(path)->getComponent<TweenProbe>(); }
};

TEST_F(TweenTest, EasingCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Ease-out at 0.25 is 1 - 0.75² = 0.4375, and ease-in-out at 0.25 is 2 × 0.25² = 0.125. The last
  // two cases lie outside 0 to 1 and must clamp to the ends.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},   {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InQuad, 0.5f, 0.25f},  {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutQuad, -1.0f, 0.0f}, {Ease::OutQuad, 2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Tween::evaluate(c.ease, c.t), c.expected) << int(c.ease) << " " << c.t;
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
    EXPECT_EQ(Tween::evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Tween::evaluate(e, 1.0f), 1.0f);
  }
  EXPECT_EQ(Tween::defaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, AValueTweenCallsEveryFrameEasedAndLandsExactlyOnTo) {
  TweenProbe& p = probe();
  int id = Tween::value(&p, 0.2f, 0.7f, 1.0f, "Set");
  ASSERT_NE(id, 0);
  frames(30);
  ASSERT_EQ(p.values.size(), 30u);
  // Half time under ease-out covers 0.75 of the way: 0.2 + 0.5 × 0.75 = 0.575.
  EXPECT_NEAR(p.values[29], 0.2f + 0.5f * 0.75f, 1e-4) << "ease-out quad at half time";
  for (size_t i = 1; i < p.values.size(); ++i) EXPECT_GT(p.values[i], p.values[i - 1]);
  EXPECT_GT(p.values[0] - 0.2f, p.values[29] - p.values[28]) << "fast start, slow end";
  EXPECT_TRUE(Tween::isRunning(id));
  // This makes 70 frames in all, ten more than the tween needs, so extra calls would show in the
  // count.
  frames(40);
  ASSERT_EQ(p.values.size(), 60u) << "ends after its time";
  EXPECT_EQ(p.values.back(), 0.7f);
  EXPECT_FALSE(Tween::isRunning(id));
}

TEST_F(TweenTest, ALinearTweenDeliversItsEndValueExactly) {
  // 0 → 0.5 over 2 s in 1/60 s steps: accumulated float time must not land a hair short.
  TweenProbe& p = probe();
  Tween::value(&p, 0.0f, 0.5f, 2.0f, "Set", Ease::Linear);
  // 0.7 + (0.1 - 0.7) × 1 is a hair above 0.1 in floats.
  TweenProbe& down = probe("/B");
  Tween::value(&down, 0.7f, 0.1f, 1.0f, "Set", Ease::Linear);
  step(2.5);
  ASSERT_FALSE(p.values.empty());
  EXPECT_EQ(p.values.back(), 0.5f);
  // Index 59 is the 60th frame, one second into two, so the value is half of 0.5.
  EXPECT_NEAR(p.values[59], 0.25f, 1e-4);
  EXPECT_EQ(p.values.size(), 120u) << "two seconds are 120 frames";
  ASSERT_EQ(down.values.size(), 60u);
  EXPECT_EQ(down.values.back(), 0.1f);
}

TEST_F(TweenTest, ItsFirstStepIsOneFrameIn) {
  TweenProbe& p = probe();
  // Made between frames: the next frame is its first step.
  Tween::value(&p, 0.0f, 1.0f, 1.0f, "Set", Ease::Linear);
  frames(1);
  ASSERT_EQ(p.values.size(), 1u);
  EXPECT_NEAR(p.values[0], 1.0f / 60.0f, 1e-5);
}

TEST_F(TweenTest, TweensStandStillAtTimeScaleZero) {
  TweenProbe& p = probe();
  Tween::value(&p, 0.0f, 1.0f, 1.0f, "Set", Ease::Linear);
  frames(15);
  Time::setTimeScale(0.0f);
  frames(120);
  EXPECT_EQ(p.values.size(), 15u) << "no calls while frozen";
  Time::setTimeScale(1.0f);
  frames(15);
  ASSERT_EQ(p.values.size(), 30u);
  // 15 frames before the freeze and 15 after make half a second; the 120 frozen ones add nothing.
  EXPECT_NEAR(p.values.back(), 0.5f, 1e-4);
}

TEST_F(TweenTest, ATweenWhoseOwnerIsDestroyedEndsSilently) {
  TweenProbe& p = probe();
  int id = Tween::value(&p, 0.0f, 1.0f, 1.0f, "Set");
  int scaleId = Tween::scale(at("/B"), {5, 5, 5}, 1.0f);
  frames(10);
  destroy(at("/A"));
  destroy(at("/B"));
  // Cleared after the destruction, so any line found later comes from the frames that follow.
  Log::clearHistory();
  frames(10);
  EXPECT_FALSE(Tween::isRunning(id));
  EXPECT_FALSE(Tween::isRunning(scaleId));
  EXPECT_EQ(Tween::running(), 0);
  EXPECT_TRUE(Log::history().empty());
}

TEST_F(TweenTest, CancelStopsTheCalls) {
  TweenProbe& a = probe("/A");
  TweenProbe& b = probe("/B");
  int one = Tween::value(&a, 0.0f, 1.0f, 1.0f, "Set");
  Tween::value(&a, 0.0f, 1.0f, 1.0f, "Set");
  Tween::value(&b, 0.0f, 1.0f, 1.0f, "Set");
  frames(5);
  Tween::cancel(one);
  frames(5);
  // Two tweens over five frames give 10 calls, then the one left gives 5 more.
  EXPECT_EQ(a.values.size(), 15u);
  Tween::cancelAll(&a);
  frames(5);
  EXPECT_EQ(a.values.size(), 15u);
  EXPECT_EQ(b.values.size(), 15u) << "another owner's tween goes on";
}

TEST_F(TweenTest, AScaleTweenStartsFromTheCurrentScaleAndEndsOnTo) {
  GameObject* b = at("/B");
  int id = Tween::scale(b, {2.6f, 1.5f, 1.2f}, 2.0f);
  frames(60);
  glm::vec3 half = b->transform().localScale;
  // B starts at scale 2, so x rises to 2 + 0.6 × 0.75 = 2.45 while y falls to 1.625.
  EXPECT_NEAR(half.x, 2.0f + 0.6f * 0.75f, 1e-3);
  EXPECT_NEAR(half.y, 2.0f - 0.5f * 0.75f, 1e-3);
  frames(61);
  EXPECT_EQ(b->transform().localScale, glm::vec3(2.6f, 1.5f, 1.2f));
  EXPECT_FALSE(Tween::isRunning(id));
  Tween::scale(b, {0, 0, 0}, 1.0f);
  // Cancelled before its first step, the tween must leave the scale as it was.
  Tween::cancelAll(b);
  frames(10);
  EXPECT_EQ(b->transform().localScale, glm::vec3(2.6f, 1.5f, 1.2f));
}

TEST_F(TweenTest, AMissingOperationIsRefusedWithALogLine) {
  // An id of 0 means that no tween was started.
  EXPECT_EQ(Tween::value(&probe(), 0.0f, 1.0f, 1.0f, "Nope"), 0);
  EXPECT_TRUE(Log::contains("Tween: TweenProbe has no operation Nope"));
  EXPECT_EQ(Tween::value(nullptr, 0.0f, 1.0f, 1.0f, "Set"), 0);
  EXPECT_EQ(Tween::running(), 0);
}

TEST_F(TweenTest, ACallbackMayStartTweens) {
  TweenProbe& p = probe();
  Tween::value(&p, 0.0f, 1.0f, 0.5f, "Chain");
  frames(1);
  EXPECT_EQ(p.values.size(), 1u) << "the tweens it made wait for the next frame";
  frames(1);
  // The second frame brings one more Chain call and the first step of each of the 50 new tweens.
  EXPECT_EQ(p.values.size(), 2u + 50u);
  frames(60);
  EXPECT_EQ(Tween::running(), 0);
}

TEST_F(TweenTest, AZeroLengthTweenDeliversToOnItsFirstStep) {
  TweenProbe& p = probe();
  Tween::value(&p, 3.0f, 4.0f, 0.0f, "Set");
  frames(3);
  // One call only: the start value 3 is never delivered, and the later frames add nothing.
  EXPECT_EQ(p.values, std::vector<float>{4.0f});
}

}  // namespace
}  // namespace hs
