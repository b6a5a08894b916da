/*
 * Checks the samples that AudioMixer::mix writes when AudioSource objects play clips of known
 * shape. Two clocks are at work: frames() moves the sources on in frame time, while mixed() reads
 * samples as an output device would, and several tests run one ahead of the other to see how they
 * are brought together. Volumes, pause and silence are static state, so the fixture sets them
 * before each test and puts them back after it. The last test mixes on a second thread while the
 * game thread plays, stops and destroys.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/EngineFixture.h"

namespace hs {
namespace {

using nlohmann::json;
using namespace hs::test;

class AudioMixerTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    AudioMixer::reset();
    AudioListener::setVolume(1.0f);
    AudioListener::pause = false;
    // Three sources without clips; a test gives them one through playing().
    json objects = json::array();
    for (const char* name : {"A", "B", "C"})
      objects.push_back({{"name", name}, {"components", {{{"type", "AudioSource"}}}}});
    loadJson("S", {{"objects", objects}});
  }
  // These settings outlive the scene, so a test that ends muted or paused would otherwise silence
  // the next one.
  void TearDown() override {
    AudioListener::setVolume(1.0f);
    AudioListener::pause = false;
    AudioMixer::setSilent(false);
    EngineFixture::TearDown();
  }
  AudioSource& src(const char* name) { return *at(std::string("/") + name)->getComponent<AudioSource>(); }
  // Sets the clip and volume before starting, and overwrites the source's volume with 1 if none is
  // passed. Pitch and loop are left alone, so a test sets those beforehand.
  AudioSource& playing(const char* name, std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
    AudioSource& s = src(name);
    s.clip = std::move(clip);
    s.volume = volume;
    s.play();
    return s;
  }
  // The left channel of `frames` mixed frames; checks the right one matches.
  static std::vector<float> mixed(int frames, int rate = 1000) {
    // Two interleaved channels per frame. The fill of -7 is a value no mix produces, so a sample
    // left unwritten shows up.
    std::vector<float> out(2 * size_t(frames), -7.0f);
    AudioMixer::mix(out.data(), frames, rate);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono voices sound the same on both sides";
      left.push_back(out[2 * i]);
    }
    return left;
  }
};

TEST_F(AudioMixerTest, SumsVoicesTimesTheirVolumesAndTheListenerVolume) {
  playing("A", constantClip(0.25f, 1.0f), 0.5f);
  playing("B", constantClip(0.5f, 1.0f));
  src("B").playOneShot(constantClip(0.1f, 1.0f), 0.5f);
  // The sum is 0.675, under the limiter's ceiling of 0.89, so it comes through unchanged.
  for (float v : mixed(64)) EXPECT_FLOAT_EQ(v, 0.125f + 0.5f + 0.05f);
  AudioListener::setVolume(0.5f);
  // No frame runs in between: the listener's volume acts on the very next mix, unlike the fields
  // of a source.
  for (float v : mixed(64)) EXPECT_FLOAT_EQ(v, (0.125f + 0.5f + 0.05f) * 0.5f);
  AudioListener::setVolume(0.0f);
  for (float v : mixed(8)) EXPECT_EQ(v, 0.0f);
  AudioListener::setVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioMixerTest, SourceVolumeAndMuteApplyFromTheNextFrame) {
  AudioSource& a = playing("A", constantClip(0.5f, 2.0f));
  playing("B", constantClip(0.25f, 2.0f));
  a.mute = true;
  // The frame carries the changed field over to the playing voice.
  frames(1);
  for (float v : mixed(16)) EXPECT_FLOAT_EQ(v, 0.25f);
  a.mute = false;
  a.volume = 0.5f;
  frames(1);
  // 0.5 × 0.5 from A plus 0.25 from B.
  for (float v : mixed(16)) EXPECT_FLOAT_EQ(v, 0.5f);
}

// The master limiter: a sum over the ceiling is turned down to it at once
// (never a clipped sample), and the gain comes back once the mix is quiet.
TEST_F(AudioMixerTest, LoudSumsAreHeldUnderTheCeilingAndSilenceIsExact) {
  playing("A", constantClip(0.5f, 2.0f));
  playing("B", constantClip(0.5f, 2.0f));
  playing("C", constantClip(0.5f, 2.0f));
  for (float v : mixed(16)) EXPECT_NEAR(v, 0.89f, 1e-4f);
  // Three voices of 0.5 add up to 1.5, so the gain drops to about 0.593.
  EXPECT_NEAR(AudioMixer::limiterGain(), 0.89f / 1.5f, 1e-3f);
  src("B").stop();
  src("C").stop();
  std::vector<float> quiet = mixed(1000);  // a second of 0.5 alone
  // With that gain the lone voice starts at about 0.30, under the bound of 0.35.
  EXPECT_LT(quiet.front(), 0.5f * 0.7f) << "just after the loud part the gain is still low";
  EXPECT_NEAR(quiet.back(), 0.5f, 0.01f) << "and back to full within the second";
  EXPECT_GT(AudioMixer::limiterGain(), 0.5f);
  src("B").play();
  src("C").play();
  AudioMixer::setSilent(true);
  for (float v : mixed(16)) EXPECT_EQ(v, 0.0f);
  frames(6);
  EXPECT_EQ(AudioMixer::activeVoices(), 3) << "silent output, voices go on";
  // Over a second of samples has been mixed by now, yet time() reads 0.1 s: it counts the six
  // frames, not what the device took.
  EXPECT_NEAR(src("A").time(), 0.1f, 1e-4);
  AudioMixer::setSilent(false);
  AudioListener::pause = true;
  frames(1);
  for (float v : mixed(16)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, MusicAndEffectsBusesHaveTheirOwnVolumes) {
  // The bus is set after play() and reaches the voice with the frame below.
  playing("A", constantClip(0.5f, 1.0f)).bus = "music";
  playing("B", constantClip(0.25f, 1.0f));  // effects, as every source starts
  AudioMixer::setBusVolume("music", 0.5f);
  AudioMixer::setBusVolume("effects", 0.2f);
  frames(1);
  // Music gives 0.25 and effects 0.05, each scaled by its own bus.
  for (float v : mixed(8)) EXPECT_NEAR(v, 0.5f * 0.5f + 0.25f * 0.2f, 1e-6f);
  AudioListener::setVolume(0.5f);  // the master over both
  frames(1);
  for (float v : mixed(8)) EXPECT_NEAR(v, 0.5f * (0.25f + 0.05f), 1e-6f);
  // Bus volumes are held to at most 1, and reset() brings them back to 1.
  AudioMixer::setBusVolume("music", 3.0f);
  EXPECT_FLOAT_EQ(AudioMixer::busVolume("music"), 1.0f);
  AudioMixer::reset();
  EXPECT_FLOAT_EQ(AudioMixer::busVolume("effects"), 1.0f);
}

TEST_F(AudioMixerTest, ResamplesByStepping) {
  // Each output sample moves the read position by clip rate × pitch / output rate. The clip runs
  // at 1000 Hz, so pitch 0.5 into 2000 Hz gives steps of 0.25.
  struct Case {
    int outRate;
    float pitch;
    std::vector<float> expected;  // ramp positions read
  };
  const Case cases[] = {
      {1000, 1.0f, {0, 1, 2, 3, 4}}, {2000, 1.0f, {0, 0.5f, 1, 1.5f, 2}},  // between samples: interpolated
      {500, 1.0f, {0, 2, 4, 6, 8}},  {1000, 2.0f, {0, 2, 4, 6, 8}},       {2000, 0.5f, {0, 0.25f, 0.5f, 0.75f, 1}},
  };
  for (const Case& c : cases) {
    AudioSource& a = src("A");
    a.pitch = c.pitch;
    // Starting the source again puts it back at position 0 for each case.
    playing("A", rampClip(100, 0.01f));
    std::vector<float> got = mixed(5, c.outRate);
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(got[i], c.expected[i] * 0.01f, 1e-6) << "rate " << c.outRate << " pitch " << c.pitch << " #" << i;
  }
}

TEST_F(AudioMixerTest, EachCallContinuesWhereTheLastEndedAndAClipEndsOrWraps) {
  playing("A", rampClip(10, 0.01f));
  // This call reads positions 0 to 3, so the next one begins at 4, with value 0.04. The last
  // sample, 9, comes at index 5.
  EXPECT_NEAR(mixed(4)[0], 0.0f, 1e-7);
  std::vector<float> rest = mixed(10);
  EXPECT_NEAR(rest[0], 0.04f, 1e-6);
  EXPECT_NEAR(rest[5], 0.09f, 1e-6);
  for (size_t i = 6; i < rest.size(); ++i) EXPECT_EQ(rest[i], 0.0f) << "past the end";

  AudioSource& b = src("B");
  b.loop = true;
  playing("B", rampClip(10, 0.01f));
  std::vector<float> looped = mixed(14);
  EXPECT_NEAR(looped[9], 0.09f, 1e-6);
  // Position 10 is one past the end and wraps to sample 0.
  EXPECT_NEAR(looped[10], 0.0f, 1e-6);
  EXPECT_NEAR(looped[13], 0.03f, 1e-6);
}

TEST_F(AudioMixerTest, TheDeviceFollowsTheFrameClockAfterAGap) {
  playing("A", rampClip(2000, 0.0005f));
  frames(30);  // half a second (500 samples) with no device reading
  // Dividing by the ramp's slope turns the sample back into the position it was read from.
  float read = mixed(1)[0] / 0.0005f;
  EXPECT_GE(read, 500 - 200) << "at most 0.2 s behind the frame clock";
  EXPECT_LE(read, 500);
}

TEST_F(AudioMixerTest, AFinishedClipsTailStillReachesTheDevice) {
  AudioSource& a = playing("A", rampClip(100, 0.001f));
  mixed(50);
  frames(6);  // the frame clock is through the clip; the device is 50 samples behind
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(AudioMixer::activeVoices(), 0);
  // The voice no longer counts as active but is still heard: 50 samples remain, from position 50
  // to 99, then silence.
  std::vector<float> tail = mixed(60);
  EXPECT_NEAR(tail[0], 0.05f, 1e-6);
  EXPECT_NEAR(tail[49], 0.099f, 1e-6);
  EXPECT_EQ(tail[50], 0.0f);
}

TEST_F(AudioMixerTest, BadArgumentsMixNothing) {
  playing("A", constantClip(0.5f, 1.0f));
  AudioMixer::mix(nullptr, 16, 1000);
  float untouched[2] = {3.0f, 3.0f};
  // With no frames to fill, the buffer keeps its contents.
  AudioMixer::mix(untouched, 0, 1000);
  EXPECT_EQ(untouched[0], 3.0f);
  // A rate of 0 still fills the buffer with silence, as the -7 put there by mixed() is gone.
  for (float v : mixed(4, 0)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, ADeviceThreadCanMixWhileTheGamePlaysAndDestroys) {
  // Both flags are shared between the threads, so they are atomic.
  std::atomic<bool> running{true};
  std::atomic<bool> sane{true};
  std::thread device([&] {
    std::vector<float> buffer(2 * 256);
    while (running) {
      AudioMixer::mix(buffer.data(), 256, 22050);
      for (float v : buffer)
        if (!std::isfinite(v) || v < -1.0f || v > 1.0f) sane = false;
    }
  });
  // The clip lasts 0.2 s, or 12 frames, and one starts in each frame, so about a dozen overlap.
  // Their sum of 3.6 is far over the ceiling and keeps the limiter busy.
  auto clip = constantClip(0.3f, 0.2f, 22050);
  for (int i = 0; i < 120; ++i) {
    AudioSource& a = src("A");
    a.playOneShot(clip);
    if (i % 7 == 0) playing("B", clip);
    if (i % 11 == 0) src("B").stop();
    frames(1);
  }
  // Its latest one-shots are still sounding while the device thread goes on mixing.
  destroy(at("/A"));
  frames(2);
  running = false;
  // The thread uses local variables by reference, so it must end before they go out of scope.
  device.join();
  EXPECT_TRUE(sane);
}

}  // namespace
}  // namespace hs
