/*
 * Plays clips through the fixture's single speaker, steps the clock and compares the texts that
 * Captions reports as showing, or its revision counter, with what should be up by then. The waits
 * are built from the hold and limit constants or from clip lengths, and land just before or after
 * a caption is due to end. Captions keeps its state statically, so the tests rely on the fixture's
 * teardown to reset it and turn captions back on.
 */
#include <gtest/gtest.h>

#include "engine/audio/Captions.h"
#include "tests/engine/audio/CaptionFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;
using namespace hs::test;

class CaptionsTest : public CaptionFixture {};

TEST_F(CaptionsTest, PlayAndOneShotsPutTheClipsCaptionUpForAFewSeconds) {
  speaker->clip = captionedClip("[Beep] One minute left");
  speaker->play();
  speaker->playOneShot(captionedClip("[Clunk] Load hooked on"));
  speaker->playOneShot(constantClip(0.1f, 0.5f));  // a sound with no meaning of its own
  EXPECT_EQ(Captions::showing(), (Lines{"[Beep] One minute left", "[Clunk] Load hooked on"}));
  // Stops 0.1 s short of the hold time, and the next step ends 0.1 s past it, so the expiry is
  // pinned from both sides.
  step(Captions::holdSeconds - 0.1);
  EXPECT_EQ(Captions::showing().size(), 2u) << "up longer than the half-second clips";
  step(0.2);
  EXPECT_TRUE(Captions::showing().empty());
}

TEST_F(CaptionsTest, ALongClipKeepsItsCaptionWhileItPlaysUpToALimit) {
  speaker->playOneShot(captionedClip("[Tune] Level complete", 4.5f));
  // 4.4 s is still inside the 4.5 s clip and the next step reaches 4.6 s, which ties the end of
  // the caption to the length of the clip.
  step(4.4);
  EXPECT_EQ(Captions::showing(), (Lines{"[Tune] Level complete"}));
  step(0.2);
  EXPECT_TRUE(Captions::showing().empty());
  speaker->playOneShot(captionedClip("[Engine]", 30.0f));
  step(Captions::longestSeconds + 0.1);
  EXPECT_TRUE(Captions::showing().empty());
}

TEST_F(CaptionsTest, TheSameCaptionAgainStaysUpOnceAndOnlyTheNewestFewShow) {
  auto ding = captionedClip("[Ding] One more done");
  speaker->playOneShot(ding);
  step(2.0);
  speaker->playOneShot(ding);
  EXPECT_EQ(Captions::showing(), (Lines{"[Ding] One more done"}));
  // Now 4 s after the first play but only 2 s after the second, so a 3 s hold counted from the
  // first would already have run out.
  step(2.0);
  EXPECT_EQ(Captions::showing(), (Lines{"[Ding] One more done"})) << "heard again: up 3 s from then";
  for (const char* c : {"A", "B", "C"}) speaker->playOneShot(captionedClip(c));
  // The ding still has about a second left here, so it is gone because newer captions pushed it
  // out, not because its time ended.
  EXPECT_EQ(Captions::showing(), (Lines{"A", "B", "C"}));
}

// The revision tells a caption box when to build its text again.
TEST_F(CaptionsTest, TheRevisionMovesWhenACaptionGoesUpOrRunsOutAndOnlyThen) {
  unsigned before = Captions::revision();
  step(1.0);
  EXPECT_EQ(Captions::revision(), before) << "nothing heard";
  speaker->playOneShot(constantClip(0.1f, 0.5f));
  EXPECT_EQ(Captions::revision(), before) << "a clip without a caption";
  speaker->playOneShot(captionedClip("[Beep]"));
  unsigned up = Captions::revision();
  EXPECT_NE(up, before);
  step(Captions::holdSeconds - 0.5);
  EXPECT_EQ(Captions::revision(), up) << "still the same caption up";
  step(1.0);
  EXPECT_NE(Captions::revision(), up) << "run out";
  EXPECT_TRUE(Captions::showing().empty());
}

TEST_F(CaptionsTest, TimeRunsOnWhileTheGameIsPausedAndASourceThatCannotPlayTellsNothing) {
  Time::setTimeScale(0.0f);
  speaker->playOneShot(captionedClip("[Beep]"));
  step(Captions::holdSeconds + 0.1);
  EXPECT_TRUE(Captions::showing().empty()) << "real time, not game time";
  Time::setTimeScale(1.0f);
  speaker->setEnabled(false);
  speaker->playOneShot(captionedClip("[Beep]"));
  EXPECT_TRUE(Captions::showing().empty());
}

TEST_F(CaptionsTest, SwitchedOffNoneShow) {
  // The flag hides captions without dropping them: the clip is played while it is off, and its
  // caption appears once it is on again.
  Captions::enabled = false;
  speaker->playOneShot(captionedClip("[Beep]"));
  EXPECT_TRUE(Captions::showing().empty());
  Captions::enabled = true;
  EXPECT_EQ(Captions::showing(), (Lines{"[Beep]"})) << "switched on again within its time";
}

}  // namespace
}  // namespace hs
