#pragma once
#include <functional>

// How the mission's cutter button reaches the level's cutter, which is a site
// task above the mission: the cutter puts itself here while it lives.
class CutterSwitch {
public:
  static void install(const void* owner, std::function<void()> toggle) {
    owner_ = owner;
    toggle_ = std::move(toggle);
  }
  static void remove(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    toggle_ = nullptr;
  }
  // False when the level has no cutter.
  static bool toggle() {
    if (!toggle_) return false;
    toggle_();
    return true;
  }

private:
  static inline const void* owner_ = nullptr;
  static inline std::function<void()> toggle_;
};
