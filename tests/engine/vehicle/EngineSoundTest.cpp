/*
 * Takes a simulated truck through idle, full throttle, coasting, braking and reverse, and checks
 * what its EngineSound does to two AudioSources. SetUp hangs the sources on child objects that
 * EngineSound finds by path, and gives each a clip made in code once the scene exists. The test
 * sets the controls on car(), runs frames so the sound can react, then reads pitch, volume and
 * isPlaying. The phases run in order, each starting from the speed the last one left.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/vehicle/EngineSound.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class EngineSoundTest : public VehicleFixture {
protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    AudioMixer::reset();
    json truck = vehicle("Truck", {0, 1.0f, 0}, {{"maxSpeed", 40}, {"motorForce", 12000}, {"readKeyboard", false}});
    truck["components"].push_back({{"type", "EngineSound"}, {"engine", "/Truck/Engine"}, {"beeper", "/Truck/Beeper"}});
    truck["children"] = {{{"name", "Engine"}, {"components", {{{"type", "AudioSource"}}}}},
                         {{"name", "Beeper"}, {"components", {{{"type", "AudioSource"}}}}}};
    loadJson("Site", {{"objects", {flatGround(), truck}}});
    source("Engine").clip = constantClip(0.1f, 1.0f);
    source("Beeper").clip = constantClip(0.1f, 1.0f);
    frames(30);  // settled on its wheels
  }
  AudioSource& source(const char* part) { return *at(std::string("/Truck/") + part)->getComponent<AudioSource>(); }
  EngineSound& sound() { return *at("/Truck")->getComponent<EngineSound>(); }
};

// Revs rise with speed and load and drop when the throttle lifts; the
// beeper sounds only while backing up; a machine nobody drives is quiet.
TEST_F(EngineSoundTest, PitchAndLoudnessFollowSpeedAndLoadAndTheBeeperBacksUp) {
  AudioSource& engine = source("Engine");
  AudioSource& beeper = source("Beeper");
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_FALSE(beeper.isPlaying());
  // Copied by value, since engine refers to the live source and its pitch and volume change as the
  // truck drives.
  float idlePitch = engine.pitch, idleVolume = engine.volume;
  car().setThrottle(1.0f);
  until([&] { return car().speed() > 25.0f; }, 8.0);
  float fullPitch = engine.pitch, fullVolume = engine.volume;
  EXPECT_GT(fullPitch, idlePitch + 0.4f);
  EXPECT_GT(fullVolume, idleVolume + 0.3f);
  car().setThrottle(0.0f);
  frames(60);
  EXPECT_LT(engine.volume, fullVolume - 0.2f) << "off the throttle the load goes";
  EXPECT_FALSE(beeper.isPlaying());
  car().setBrake(true);
  until([&] { return car().speed() < 0.5f; }, 10.0);
  car().setBrake(false);
  car().setThrottle(-1.0f);
  // Backing up shows as a negative forwardSpeed(), so this waits until the truck is really rolling
  // backwards.
  ASSERT_TRUE(until([&] { return sound().forwardSpeed() < -3.0f; }, 6.0));
  EXPECT_TRUE(beeper.isPlaying());
  car().setEnabled(false);
  frames(1);
  EXPECT_FALSE(engine.isPlaying());
  EXPECT_FALSE(beeper.isPlaying());
}

}  // namespace
}  // namespace hs::test
