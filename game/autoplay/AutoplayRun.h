#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/autoplay/AutoplayNoise.h"

class Autopilot;

struct AutoplayOptions {
  std::string mode;  // "FirstMode", "SecondMode" or "ThirdMode"
  int level = 1;
  std::uint32_t seed = 1;
  bool pro = false;  // play the pro version of the level's machine, owned as a save would have it
};

// One level played by the autopilot from the mission screen's load to its
// end: sets up the run as the menus would (mode, level, the owned pro
// machine), loads "GamePlay", reads the objective, applies the seed's start
// pose, and hands the autopilot every frame. Step lines and the result line
// go to `report`.
class AutoplayRun {
public:
  using Report = std::function<void(const nlohmann::json&)>;

  AutoplayRun(AutoplayOptions options, Report report);
  ~AutoplayRun();

  // False, with the reason in error(), when the level or its plan is missing.
  bool begin();
  // Before each frame of the game.
  void beforeFrame(float dt);
  // The level has ended (completed or failed), or the autopilot gave up.
  bool over() const { return over_; }
  bool completed() const { return completed_; }
  const nlohmann::json& result() const { return result_; }
  const std::string& error() const { return error_; }
  const AutoplayNoise& noise() const { return noise_; }

  // The whole run without a window at the seed's frame rate; the result line.
  static nlohmann::json playHeadless(const AutoplayOptions& options, const Report& report);

  // The plan file of a level: assets/autoplay/<mode>/Level<n>.json.
  static std::string planPath(const std::string& mode, int level);

private:
  void setUpRunState(const nlohmann::json& plan);
  void readObjective();
  void applyStartPose();
  void finish(bool completed, const std::string& why);
  float levelTimeUsed() const;

  AutoplayOptions options_;
  Report report_;
  AutoplayNoise noise_;
  std::unique_ptr<Autopilot> pilot_;
  nlohmann::json result_;
  std::string error_;
  bool started_ = false, over_ = false, completed_ = false;
  float idle_ = 0.0f;  // seconds since the plan ran out without the level ending
  float waited_ = 0.0f;
};
