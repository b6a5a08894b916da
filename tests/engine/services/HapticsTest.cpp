/*
 * Sends haptic pulses with and without a rumble hook and checks that a pulse is logged when no
 * controller takes it. Hook and pulse count are static state, so SetUp resets them and TearDown
 * removes the hook.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/services/Haptics.h"

namespace hs {
namespace {

class HapticsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clearHistory();
    Haptics::reset();
  }
  void TearDown() override { Haptics::setRumbleHook(nullptr); }
};

TEST_F(HapticsTest, APulseRumblesAConnectedControllerOrIsLogged) {
  Haptics::mediumImpact();
  EXPECT_EQ(Haptics::pulses(), 1);
  EXPECT_TRUE(Log::contains("Haptic pulse: medium impact"));

  Log::clearHistory();
  float strength = 0, seconds = 0;
  bool connected = true;
  // The hook holds references to this test's locals, and its return value says whether a
  // controller took the pulse.
  Haptics::setRumbleHook([&](float s, float t) {
    strength = s;
    seconds = t;
    return connected;
  });
  Haptics::mediumImpact();
  EXPECT_EQ(strength, Haptics::strength(Haptics::Impact::Medium));
  EXPECT_GT(seconds, 0.0f);
  EXPECT_FALSE(Log::contains("Haptic pulse"));
  connected = false;  // the hook is there but no controller took it
  Haptics::impact(Haptics::Impact::Heavy);
  EXPECT_TRUE(Log::contains("Haptic pulse: heavy impact"));
  // Logged and rumbled pulses both count: two medium and one heavy.
  EXPECT_EQ(Haptics::pulses(), 3);
  EXPECT_LT(Haptics::strength(Haptics::Impact::Light), Haptics::strength(Haptics::Impact::Medium));
}

}  // namespace
}  // namespace hs
