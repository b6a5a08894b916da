/*
 * Checks the playback rules of AudioSource: start, restart, stop, pause, looping, one-shots and
 * what happens when its object is hidden or destroyed. The tests load one speaker object, run a
 * number of frames at 60 per second and compare isPlaying(), time() and the mixer's count of
 * active voices. One source can hold several voices, one for its own clip and one for each
 * one-shot.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/EngineFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

class AudioSourceTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioMixer::reset();
    AudioListener::setVolume(1.0f);
    AudioListener::pause = false;
  }
  void TearDown() override {
    // The scene goes first, so that the count below shows only voices that outlived their source.
    EngineFixture::TearDown();
    AudioListener::pause = false;
    EXPECT_EQ(AudioMixer::activeVoices(), 0) << "a source left a voice behind";
  }
  // Takes the fields by value to add the type to its own copy. They pass through the scene load,
  // so a source with playOnAwake is already playing when this returns.
  AudioSource& source(json fields = json::object()) {
    fields["type"] = "AudioSource";
    loadJson("S", {{"objects", {{{"name", "Speaker"}, {"components", {fields}}}}}});
    return *at("/Speaker")->getComponent<AudioSource>();
  }
};

TEST_F(AudioSourceTest, DataFieldsAndPlayOnAwake) {
  AudioSource& s = source({{"clip", "ButtonSound"}, {"volume", 0.4}, {"playOnAwake", true}, {"mute", true}});
  ASSERT_TRUE(s.clip);
  EXPECT_EQ(s.clip->name, "ButtonSound");
  EXPECT_FLOAT_EQ(s.volume, 0.4f);
  EXPECT_TRUE(s.mute);
  EXPECT_TRUE(s.isPlaying()) << "playOnAwake plays as the source is enabled";
  // Read by field name, the clip appears as its name, as it does in data.
  EXPECT_EQ(s.type()->field("clip")->get(s), "ButtonSound");
}

TEST_F(AudioSourceTest, AClipEndsAtItsLengthAndALoopGoesOn) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 0.5f);
  s.play();
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 29.0f / 60.0f, 1e-3);
  // The thirtieth frame reaches 0.5 s, the clip's full length, and that ends it.
  frames(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(AudioMixer::activeVoices(), 0);

  s.loop = true;
  s.play();
  // 45 frames are 0.75 s, which is 0.25 s into the second round.
  frames(45);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.25f, 1e-3) << "wrapped once";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopCuts) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 2.0f);
  s.play();
  frames(30);
  // Playing again in mid-clip reuses the source's place: time goes back to 0 and no second voice
  // is added.
  s.play();
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  EXPECT_EQ(AudioMixer::activeVoices(), 1) << "one voice per source clip";
  frames(6);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchAndRealTime) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 4.0f);
  s.pitch = 2.0f;
  s.play();
  Time::setTimeScale(0.0f);  // sound goes on while the game is frozen
  // Half a second of real time at pitch 2 covers one second of the clip.
  frames(30);
  EXPECT_NEAR(s.time(), 1.0f, 1e-3);
}

TEST_F(AudioSourceTest, OneShotsOverlapEndAfterTheirLengthAndStopCutsThem) {
  AudioSource& s = source();
  auto shortClip = constantClip(0.1f, 0.25f), longClip = constantClip(0.1f, 1.0f);
  s.playOneShot(shortClip);
  s.playOneShot(shortClip);
  s.playOneShot(longClip, 0.5f);
  EXPECT_EQ(AudioMixer::activeVoices(), 3);
  EXPECT_TRUE(s.isPlaying());
  frames(15);
  EXPECT_EQ(AudioMixer::activeVoices(), 1) << "the short ones ended at 0.25 s";
  // The source has no clip of its own here, so a one-shot alone is enough to count as playing.
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_EQ(AudioMixer::activeVoices(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndReactivatingPlaysOnAwakeAgain) {
  AudioSource& s = source({{"clip", "CutterSound"}, {"loop", true}, {"playOnAwake", true}});
  // Adds a second voice, so the check after hiding covers one-shots as well as the source's own
  // clip.
  s.playOneShot(constantClip(0.1f, 1.0f));
  frames(10);
  EXPECT_TRUE(s.isPlaying());
  at("/Speaker")->setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(AudioMixer::activeVoices(), 0);
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "an inactive source cannot play";
  EXPECT_TRUE(Log::contains("Can not play a disabled audio source on /Speaker"));
  // Showing the object again counts as a new awake: the clip starts from 0, not from where it was
  // cut.
  at("/Speaker")->setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  // Disabling just the component stops the sound too, with the object still active.
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectDropsItsVoices) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 5.0f);
  s.play();
  s.playOneShot(s.clip);
  EXPECT_EQ(AudioMixer::activeVoices(), 2);
  destroy(at("/Speaker"));
  // The voices are gone as soon as destroy returns, before another frame runs.
  EXPECT_EQ(AudioMixer::activeVoices(), 0);
  frames(2);  // advancing must not touch the dead source
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndTheListenerPausesEverything) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 2.0f);
  s.play();
  frames(6);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  frames(30);
  // Six frames give 0.1 s, and the thirty frames spent paused add nothing.
  EXPECT_NEAR(s.time(), 0.1f, 1e-4);
  s.unPause();
  frames(6);
  EXPECT_NEAR(s.time(), 0.2f, 1e-4);

  // The listener's flag holds each source where it is without pausing it individually, so clearing
  // the flag is enough to go on from 0.2 s.
  AudioListener::pause = true;
  frames(30);
  EXPECT_NEAR(s.time(), 0.2f, 1e-4);
  AudioListener::pause = false;
  frames(6);
  EXPECT_NEAR(s.time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, OperationsByName) {
  AudioSource& s = source();
  s.clip = constantClip(0.5f, 2.0f);
  // The registered names are capitalised, "Play" for play(), and call() reports whether it found
  // the operation.
  ASSERT_TRUE(TypeRegistry::call(s, "Play", nullptr));
  EXPECT_TRUE(s.isPlaying());
  ASSERT_TRUE(TypeRegistry::call(s, "Stop", nullptr));
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipDoesNothing) {
  // A null clip is valid data, even together with playOnAwake, and leaves the source silent.
  AudioSource& s = source({{"clip", nullptr}, {"playOnAwake", true}});
  EXPECT_FALSE(s.clip);
  s.play();
  s.playOneShot(nullptr);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace hs
