#pragma once
#include <glm/glm.hpp>
#include <string>

namespace hs {

class Component;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// Value and scale tweens in game time: they stand still at time scale 0 and
// start on the frame after they are made. A tween whose owner or target is
// destroyed ends without a call. Unless told otherwise a tween lasts
// `defaultDuration` and eases out (quadratic: fast start, gentle landing).
class Tween {
public:
  static constexpr float defaultDuration = 1.0f;
  static constexpr Ease defaultEase = Ease::OutQuad;

  // Calls the registered operation `callbackOperation` of `owner` every frame
  // with the eased value, and with exactly `to` on the last frame. Returns
  // the tween's id, or 0 (with a log line) when owner has no such operation.
  static int value(Component* owner, float from, float to, float seconds, std::string callbackOperation,
                   Ease ease = defaultEase);
  // Scales `target` from its scale when the tween starts to `to`.
  static int scale(GameObject* target, glm::vec3 to, float seconds = defaultDuration, Ease ease = defaultEase);

  static void cancel(int id);
  static void cancelAll(Component* owner);
  static void cancelAll(GameObject* target);
  static bool isRunning(int id);
  static int running();
  static void reset();  // drops every tween (tests)

  // 0..1 → 0..1, exactly 0 at 0 and 1 at 1.
  static float evaluate(Ease ease, float t);
  // Driven by the engine after each frame's update; installed on first use.
  static void advance(float gameSeconds);
};

}  // namespace hs
