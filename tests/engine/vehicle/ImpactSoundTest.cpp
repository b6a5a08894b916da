#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/vehicle/ImpactSound.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class ImpactSoundTest : public PhysicsFixture {
protected:
  // A crate dropped from `height` onto the ground: the volume of its knock.
  float knockFrom(float height) {
    Engine::get().reset();  // a fresh site each drop
    AudioMixer::reset();
    json crate = object("Crate", {0, 0.5f + height, 0},
                        {body(50),
                         box({1, 1, 1}),
                         {{"type", "AudioSource"}},
                         {{"type", "ImpactSound"}, {"minSpeed", 1.0}, {"fullSpeed", 8.0}}});
    scene({ground(), crate});
    at("/Crate")->getComponent<ImpactSound>()->clip = constantClip(0.1f, 0.5f);
    step(2.0);
    return at("/Crate")->getComponent<ImpactSound>()->lastVolume();
  }
};

// v = sqrt(2 g h): a 0.02 m drop closes at 0.6 m/s (under the threshold),
// 1 m at 4.4 m/s, 4 m at 8.9 m/s (past full).
TEST_F(ImpactSoundTest, AHarderHitKnocksLouderAndATouchNotAtAll) {
  float touch = knockFrom(0.02f), low = knockFrom(1.0f), high = knockFrom(4.0f);
  EXPECT_EQ(touch, 0.0f);
  EXPECT_GT(low, 0.3f);
  EXPECT_LT(low, 0.9f);
  EXPECT_GT(high, low + 0.1f);
  EXPECT_LE(high, 1.0f);
}

TEST(ImpactSoundVolume, RisesFromTheThresholdToFull) {
  EXPECT_EQ(ImpactSound::volumeFor(0.5f, 1.0f, 8.0f), 0.0f);
  EXPECT_EQ(ImpactSound::volumeFor(1.0f, 1.0f, 8.0f), 0.0f);
  EXPECT_NEAR(ImpactSound::volumeFor(4.5f, 1.0f, 8.0f), std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(ImpactSound::volumeFor(20.0f, 1.0f, 8.0f), 1.0f);
}

}  // namespace
}  // namespace hs::test
