// How devices map onto the game's input: key names, stick dead zone, sticks on sliders.
#include <gtest/gtest.h>

#include "engine/device/Gamepads.h"
#include "engine/device/KeyNames.h"

namespace {

TEST(KeyNames, PhysicalKeysGetTheNamesInputKnows) {
  struct Case {
    SDL_Scancode code;
    const char* name;
  } cases[] = {
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_S, "S"},
      {SDL_SCANCODE_D, "D"},
      {SDL_SCANCODE_J, "J"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_GRAVE, "Backquote"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_9, "9"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_PRINTSCREEN, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(hs::keyName(c.code), c.name) << c.name;
}

TEST(Gamepads, TheDeadZoneSwallowsDriftAndStillReachesFullTravel) {
  EXPECT_EQ(hs::Gamepads::deadZone(0.15f), 0.0f);
  EXPECT_EQ(hs::Gamepads::deadZone(-0.19f), 0.0f);
  EXPECT_FLOAT_EQ(hs::Gamepads::deadZone(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(hs::Gamepads::deadZone(-1.0f), -1.0f);
  EXPECT_NEAR(hs::Gamepads::deadZone(0.6f), 0.5f, 1e-6f);  // continuous from the edge of the zone
}

}  // namespace
