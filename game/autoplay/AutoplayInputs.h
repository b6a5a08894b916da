#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>

// The autopilot's hands: driving keys, sliders dragged and let go as a finger
// does, and clicks on on-screen buttons. Each action reaches the game `delay`
// seconds after the autopilot decides on it, as a player's reaction would.
// Only changes are sent, so a held key stays held without repeats.
class AutoplayInputs {
public:
  explicit AutoplayInputs(float delay = 0.0f) : delay_(delay) {}

  void key(const std::string& name, bool down);
  // 0 lets go of the slider; any other value drags it there.
  void slider(const std::string& path, float value);
  void click(const std::string& path);
  // Down in one frame, up in the next.
  void tap(const std::string& name);
  // Lets go of every key and slider.
  void releaseAll();

  // What the autopilot last asked of a key (the game may not have it yet).
  bool keyWanted(const std::string& name) const;
  float delay() const { return delay_; }

  // Hands the game the actions that are due.
  void advance(float dt);

private:
  void later(std::function<void()> action);

  struct Pending {
    double at;
    std::function<void()> apply;
  };
  float delay_;
  double clock_ = 0.0;
  std::deque<Pending> pending_;
  std::map<std::string, bool> keys_;
  std::map<std::string, float> sliders_;
};
