// The sound card side: SDL's audio thread pulls the mixer; without a usable
// driver the game falls back and keeps running.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/AudioDevice.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunGame.h"

namespace {

class AudioDeviceTest : public hs::test::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    hs::AudioMixer::reset();
    hs::AudioListener::setVolume(1.0f);
    hs::AudioListener::pause = false;
    dir = hs::test::freshDataFolder("audio-device");
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    hs::AudioMixer::reset();
    EngineFixture::TearDown();
  }
  // SDL's disk driver writes what the device is fed to a file.
  void useDiskDriver() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/out.raw").c_str(), 1);
  }
  std::vector<float> written() {
    std::ifstream in(dir + "/out.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }
  static float loudest(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
  }
  void playLevel(float level) {
    loadJson("Sound",
             nlohmann::json::parse(R"({"objects": [{"name": "Horn", "components": [{"type": "AudioSource"}]}]})"));
    frames(1);
    auto* source = at("/Horn")->getComponent<hs::AudioSource>();
    source->clip = hs::test::constantClip(level, 5.0f, 48000);
    source->loop = true;
    source->play();
  }

  std::string dir;
};

TEST_F(AudioDeviceTest, TheDevicePullsTheMixedSourcesFromTheMixer) {
  useDiskDriver();
  playLevel(0.5f);
  {
    hs::AudioDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_EQ(device.driver(), "disk");
    EXPECT_FALSE(hs::AudioMixer::silent());
    SDL_Delay(250);  // the disk driver plays in real time
  }
  std::vector<float> samples = written();
  ASSERT_GT(samples.size(), 1000u) << "the audio thread pulled samples";
  EXPECT_NEAR(loudest(samples), 0.5f, 0.01f);
}

TEST_F(AudioDeviceTest, NothingPlayingIsSilence) {
  useDiskDriver();
  {
    hs::AudioDevice device;
    ASSERT_TRUE(device.open());
    SDL_Delay(150);
  }
  std::vector<float> samples = written();
  ASSERT_GT(samples.size(), 100u);
  EXPECT_EQ(loudest(samples), 0.0f);
}

TEST_F(AudioDeviceTest, ADriverThatCannotOpenFallsBackToTheDummyOne) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  hs::AudioDevice device;
  EXPECT_TRUE(device.open());
  EXPECT_EQ(device.driver(), "dummy");
  EXPECT_FALSE(hs::AudioMixer::silent()) << "the dummy device still takes the mix";
}

}  // namespace
