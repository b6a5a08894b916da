/*
 * Turns SDL controller events into the game's own input. handle keeps one set of stick and trigger
 * values shared by all connected controllers, so the last one moved sets an axis, and publishDrive
 * merges them into two driving axes. Buttons go through KeyBindings, first as a possible capture
 * and then as a game key, which is held until the button's release. Accelerometer readings go
 * straight to the tilt axis, and rumble runs the other way, out to the open controllers.
 */
#include "engine/device/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/device/KeyBindings.h"
#include "engine/platform/Config.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

constexpr float kDeadZone = 0.2f;

// SDL's range is lopsided: -32768 / 32767 falls just below -1, so the clamp brings it back.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

std::string buttonName(Uint8 button) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "";
}

// The key a controller button stands for by default: the configuration's
// "input.gamepad.<SDL button name>" ("x", "leftshoulder", ...) where it names
// one, else the built-in A, B, Start and d-pad keys; empty for none.
std::string defaultButtonKey(Uint8 button) {
  if (std::string name = buttonName(button); !name.empty()) {
    std::string configured = Config::getString("input.gamepad." + name);
    if (!configured.empty()) return configured;
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Space";
    case SDL_CONTROLLER_BUTTON_B:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_START:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    default:
      return "";
  }
}

}  // namespace

Gamepads::Gamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::info(std::string("No game controller support: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Rescales what lies beyond the zone so that the output grows from 0 without a jump: 0.6 gives
// (0.6 - 0.2) / 0.8 = 0.5, and -1 stays -1.
float Gamepads::deadZone(float v) {
  float a = std::abs(v);
  if (a < kDeadZone) return 0.0f;
  return std::copysign((a - kDeadZone) / (1.0f - kDeadZone), v);
}

void Gamepads::publishDrive() {
  // Triggers are the pedals; the stick wins when pushed further.
  float pedals = rightTrigger_ - leftTrigger_;
  // Equal pushes go to the stick. With the right trigger at 1.0 and the left at 0.25, the pedals'
  // 0.75 beats a stick at -0.5.
  float vertical = std::abs(left_.y) >= std::abs(pedals) ? left_.y : pedals;
  Input::setGamepadAxis("Horizontal", left_.x);
  Input::setGamepadAxis("Vertical", vertical);
}

// The player's bindings win over the configured keys of the buttons.
void Gamepads::buttonDown(unsigned char button) {
  std::string name = buttonName(button);
  if (!name.empty() && KeyBindings::offerToCapture(std::string(KeyBindings::kPadPrefix) + name)) return;
  std::string key = KeyBindings::gameKeyForPad(name, defaultButtonKey(button));
  if (key.empty()) return;
  // Kept so the release lifts the same key even if the bindings change while the button is down.
  heldButtons_[button] = key;
  Input::pressKey(key);
}

bool Gamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // An added event carries a device index, a removed one an instance id, so pads_ is keyed by
      // the instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        pads_[id] = pad;
        if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
          SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
        Log::info(std::string("Controller connected: ") +
                  (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // Cleared here rather than left to a final axis event, since a push left standing would go
        // on driving.
        left_ = right_ = glm::vec2(0.0f);
        leftTrigger_ = rightTrigger_ = 0.0f;
        publishDrive();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      float v = axisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          left_.x = deadZone(v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL counts stick y downwards; the sign is turned so that up is positive.
          left_.y = -deadZone(v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          right_.x = deadZone(v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          right_.y = -deadZone(v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          leftTrigger_ = deadZone(v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          rightTrigger_ = deadZone(v);
          break;
        default:
          break;
      }
      publishDrive();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      buttonDown(e.cbutton.button);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      if (auto held = heldButtons_.find(e.cbutton.button); held != heldButtons_.end()) {
        Input::releaseKey(held->second);
        heldButtons_.erase(held);
      }
      return true;
    case SDL_CONTROLLERSENSORUPDATE:
      // Sideways gravity (m/s^2) over about 35 degrees of tilt gives full lock.
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) Input::setGamepadAxis("Tilt", e.csensor.data[0] / 5.6f);
      return true;
    default:
      return false;
  }
}

bool Gamepads::rumble(float strength, float seconds) {
  Uint16 level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  Uint32 ms = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
  bool any = false;
  // The |= does not short-circuit, so every controller is asked even after one has accepted.
  // Strength 0.5 for 0.25 s asks for level 32767 for 250 ms.
  for (auto& [id, pad] : pads_) any |= SDL_GameControllerRumble(pad, level, level, ms) == 0;
  return any;
}

}  // namespace hs
