/*
 * Builds a single emitter from JSON settings, steps game time and checks how many particles live,
 * whether it still runs, and how size follows age.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

using nlohmann::json;

class ParticleSystemTest : public EngineFixture {
protected:
  // The settings are a copy, so adding the type leaves the caller's alone. The result belongs to
  // the loaded scene.
  ParticleSystem& emitter(json settings) {
    settings["type"] = "ParticleSystem";
    loadJson("Fx", {{"objects", {{{"name", "Fx"}, {"components", {settings}}}}}});
    return *SceneManager::findByPath("/Fx")->getComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeEmitsAtItsRateAndStops) {
  ParticleSystem& p = emitter({{"emissionRate", 30}, {"startLifetime", 10}, {"burst", 5}});
  EXPECT_TRUE(p.isPlaying());
  EXPECT_EQ(p.particleCount(), 5);
  step(1.0);
  // 5 from the burst plus 30 in one second; none die, as they live 10 s.
  EXPECT_NEAR(p.particleCount(), 35, 1);
  p.stop();
  EXPECT_FALSE(p.isPlaying());
  step(0.5);
  EXPECT_NEAR(p.particleCount(), 35, 1);  // live particles carry on
  p.stop(true);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndASingleRunEnds) {
  ParticleSystem& p = emitter(
      {{"loop", false}, {"duration", 0.5}, {"emissionRate", 20}, {"startLifetime", 0.4}, {"playOnAwake", false}});
  EXPECT_FALSE(p.isPlaying());
  p.play();
  step(0.45);
  EXPECT_TRUE(p.isEmitting());
  EXPECT_GT(p.particleCount(), 3);
  // At 0.65 s the 0.5 s run is over, but particles born near its end live until about 0.9 s, so it
  // still counts as playing.
  step(0.2);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());
  step(0.5);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, NothingMovesWhileTheGameIsPausedAndTheCapHolds) {
  ParticleSystem& p = emitter({{"emissionRate", 1000}, {"maxParticles", 50}, {"startLifetime", 5}});
  step(0.5);
  // 1000 a second for half a second would give 500 without the cap.
  EXPECT_EQ(p.particleCount(), 50);
  Time::setTimeScale(0.0f);
  float y = p.particles().front().position.y;
  step(1.0);
  EXPECT_EQ(p.particles().front().position.y, y);
  Time::setTimeScale(1.0f);
}

// Smoke swells as it ages; without an end size a particle keeps its size.
TEST_F(ParticleSystemTest, SizeGrowsFromStartToEndOverTheLifetime) {
  ParticleSystem& p = emitter({{"startSize", 0.2}, {"endSize", 1.0}, {"startLifetime", 2.0}});
  EXPECT_FLOAT_EQ(p.sizeAt(0.0f), 0.2f);
  // Halfway through a 2 s life: 0.2 + (1.0 - 0.2) * 0.5 = 0.6.
  EXPECT_FLOAT_EQ(p.sizeAt(1.0f), 0.6f);
  EXPECT_FLOAT_EQ(p.sizeAt(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(p.sizeAt(5.0f), 1.0f) << "no growth past the end of life";
  // A negative end size means none is set.
  p.endSize = -1.0f;
  EXPECT_FLOAT_EQ(p.sizeAt(1.5f), 0.2f);
}

}  // namespace
}  // namespace hs::test
