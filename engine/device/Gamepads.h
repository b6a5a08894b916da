#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace hs {

// Game controllers: the left stick and the triggers drive ("Horizontal",
// "Vertical"), the right stick is handed to whoever works the sliders, the
// face buttons press keys the game knows, and a controller with an
// accelerometer steers the tilt mode through the "Tilt" axis.
class Gamepads {
public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // True when the event was a controller's.
  bool handle(const SDL_Event& event);
  // The right stick after the dead zone, y up.
  glm::vec2 rightStick() const { return right_; }
  // Shakes every controller that can (haptic feedback for hits and
  // completions); false when none took it.
  bool rumble(float strength, float seconds);

  static float deadZone(float v);

private:
  void publishDrive();
  void buttonDown(unsigned char button);
  std::map<int, SDL_GameController*> pads_;
  // Button -> the game key its press went down as.
  std::map<int, std::string> heldButtons_;
  glm::vec2 left_{0.0f}, right_{0.0f};
  float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f;
};

}  // namespace hs
