/*
 * Plays one level from its plan file to a result line. begin() must succeed first: it reads the
 * plan, sets the shared run state, loads the mission screen and creates the autopilot. After that,
 * beforeFrame() waits for the objective's button, feeds the autopilot while the game runs, passes
 * on due inputs and checks for an ending. Every ending goes through finish(), which fills the
 * result and stops further frames. playHeadless() drives the same path in its own loop with a
 * fixed time step.
 */
#include "game/autoplay/AutoplayRun.h"

#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/autoplay/Autopilot.h"
#include "game/menus/ProController.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/PrefKeys.h"
#include "game/state/RunState.h"

using nlohmann::json;

namespace {

const char* const kOkButton = "/Canvas/ObjectiveDialog/Panel/OkButton";
constexpr float kLongestObjective = 60.0f;  // seconds the briefing may take to type out
constexpr float kGraceAfterPlan = 15.0f;    // the last report may come a little after the last step

// Maps a plan's mode name to the number kept in RunState; -1 marks an unknown name, which begin()
// rejects before touching any run state.
int modeNumber(const std::string& mode) {
  if (mode == "FirstMode") return 0;
  if (mode == "SecondMode") return 1;
  if (mode == "ThirdMode") return 2;
  return -1;
}

// A button counts only when it exists, accepts input and its whole parent chain is active, so a
// hidden dialog is not clicked.
bool interactable(const char* path) {
  hs::GameObject* o = hs::SceneManager::findByPath(path);
  hs::Button* b = o ? o->getComponent<hs::Button>() : nullptr;
  return b && b->interactable && o->activeInHierarchy();
}

}  // namespace

// The noise is drawn from options_.seed, because the parameter has been moved from; options_ must
// therefore stay declared before noise_.
AutoplayRun::AutoplayRun(AutoplayOptions options, Report report)
    : options_(std::move(options)), report_(std::move(report)), noise_(AutoplayNoise::fromSeed(options_.seed)) {}

AutoplayRun::~AutoplayRun() = default;

std::string AutoplayRun::planPath(const std::string& mode, int level) {
  return hs::Assets::directory() + "/autoplay/" + mode + "/Level" + std::to_string(level) + ".json";
}

bool AutoplayRun::begin() {
  if (modeNumber(options_.mode) < 0) {
    error_ = "no mode " + options_.mode + " (FirstMode, SecondMode or ThirdMode)";
    return false;
  }
  std::ifstream in(planPath(options_.mode, options_.level));
  // Parsing without exceptions yields a discarded value on bad JSON, so a missing file and a
  // broken one both fail the is_object() test below. A missing "steps" reads as null and fails
  // is_array().
  json plan = in ? json::parse(in, nullptr, false) : json();
  if (!plan.is_object() || !plan["steps"].is_array()) {
    error_ = "no autopilot plan for " + options_.mode + " level " + std::to_string(options_.level);
    return false;
  }
  // Done before the scene loads, so the mission's scripts find the mode, level and machine already
  // chosen when they start.
  setUpRunState(plan);
  if (!hs::SceneManager::loadScene("GamePlay") || !GamePlayScript::instance) {
    error_ = "the mission screen could not be loaded";
    return false;
  }
  // The callback holds this, so the run must stay at the same address for as long as the autopilot
  // can report.
  Report stepReport = [this](const json& line) {
    json out = line;
    // Rounds to hundredths of a second: 12.346 becomes 12.35.
    out["t"] = std::round(levelTimeUsed() * 100.0) / 100.0;
    if (report_) report_(out);
  };
  pilot_ = std::make_unique<Autopilot>(plan["steps"], noise_.inputDelay, stepReport);
  return true;
}

// As the level grid and the garage leave it, and as a save that owns the pro machine.
void AutoplayRun::setUpRunState(const json& plan) {
  RunState::choiceModeName = options_.mode;
  RunState::modenum = modeNumber(options_.mode);
  RunState::ischoicemode = false;  // a demo does not advance the player's progress
  RunState::totalLevelCount = 10;
  hs::SettingsStore::setInt(PrefKeys::levelChoice(options_.mode), options_.level);
  int vehicle = ProController::vehicleTypeNumber(plan.value("vehicle", ""));
  // Pro needs both the option and a vehicle number that is not negative. The flag is static and
  // written either way, so a pro run does not carry over into the next one.
  VehicleSelectionScript::isProVehicle = options_.pro && vehicle >= 0;
  if (VehicleSelectionScript::isProVehicle) hs::SettingsStore::setInt(PrefKeys::vehicleStatus(vehicle), 1);
}

// The start pose a player finds differs a little from run to run: the
// machine's versions in the level's vehicle slot are moved and turned about
// the slot (a second machine waiting in the slot stays where the level put it).
void AutoplayRun::applyStartPose() {
  hs::GameObject* slot =
      hs::SceneManager::findByPath("/Level" + std::to_string(options_.level) + "/StartObject/VehicleSlot");
  if (!slot) return;
  glm::vec3 centre = slot->transform().position();
  glm::quat turn = glm::angleAxis(glm::radians(noise_.yaw), glm::vec3(0, 1, 0));
  for (const auto& child : slot->children()) {
    if (!child->getComponent<hs::VehicleController>()) continue;
    hs::Transform& t = child->transform();
    // Turns the machine's offset from the slot first and shifts it afterwards, so the shift itself
    // is not rotated. A machine standing exactly on the slot moves by the noise offset alone;
    // height is changed by neither step.
    t.setPosition(centre + turn * (t.position() - centre) + glm::vec3(noise_.offsetX, 0.0f, noise_.offsetZ));
    t.setRotation(turn * t.rotation());
  }
}

void AutoplayRun::readObjective() {
  if (!interactable(kOkButton)) return;
  // Moves the machine while the dialog is still up. started_ is set below in the same call, so the
  // pose is applied once and never added up.
  applyStartPose();
  pilot_->inputs().click(kOkButton);
  started_ = true;
}

float AutoplayRun::levelTimeUsed() const {
  // The mission clock counts down: with a total of 120 and 90 left, 30 seconds are used.
  return GamePlayScript::instance ? GamePlayScript::instance->totalTime - GamePlayScript::currentTime : 0.0f;
}

void AutoplayRun::beforeFrame(float dt) {
  if (over_ || !pilot_) return;
  if (!started_) {
    readObjective();
    // Only frames on which the button was not ready add to the wait.
    if (!started_ && (waited_ += dt) > kLongestObjective) finish(false, "the objective never let the player in");
  } else if (GamePlayScript::GameStart) {
    pilot_->frame(dt);
  }
  // Runs before the start as well, because the click on the objective's button waits in this same
  // queue.
  pilot_->inputs().advance(dt);
  if (!started_) return;
  // The level's own ending is checked first, so it wins over an autopilot that gives up or runs
  // out of steps on the same frame.
  if (GamePlayScript::GameComplete) {
    GamePlayScript* g = GamePlayScript::instance;
    bool failed = g && g->failedImg && g->failedImg->activeSelf();
    finish(!failed, failed ? "the level failed at step " + pilot_->stepName() : "");
  } else if (pilot_->gaveUp()) {
    finish(false, "stuck at step " + pilot_->failure());
  } else if (pilot_->finished() && (idle_ += dt) > kGraceAfterPlan) {
    finish(false, "the plan ended before the level did");
  }
}

// Needs the autopilot to exist, so it may be called only after begin() has succeeded.
void AutoplayRun::finish(bool completed, const std::string& why) {
  over_ = true;
  completed_ = completed;
  pilot_->inputs().releaseAll();
  float levelTime = GamePlayScript::instance ? GamePlayScript::instance->totalTime : 0.0f;
  result_ = {{"autoplay", completed ? "complete" : "failed"},
             {"mode", options_.mode},
             {"level", options_.level},
             {"seed", options_.seed},
             {"timeUsed", std::round(levelTimeUsed() * 100.0) / 100.0},
             {"levelTime", levelTime}};
  if (options_.pro) result_["pro"] = true;
  if (!why.empty()) result_["reason"] = why;
}

json AutoplayRun::playHeadless(const AutoplayOptions& options, const Report& report) {
  AutoplayRun run(options, report);
  if (!run.begin())
    return {{"autoplay", "failed"},
            {"mode", options.mode},
            {"level", options.level},
            {"seed", options.seed},
            {"reason", run.error()}};
  float dt = 1.0f / static_cast<float>(run.noise().frameRate);
  // The level's own clock ends every run; this only guards against a clock that never starts.
  double played = 0.0;
  auto levelTime = [] { return GamePlayScript::instance ? GamePlayScript::instance->totalTime : 0.0f; };
  // Allows the level's time plus 120 seconds of play, and rereads the level time on each pass
  // because the mission instance may change.
  while (!run.over() && played < levelTime() + 2 * kLongestObjective) {
    // Inputs go in before the tick, so the frame being simulated already sees them.
    run.beforeFrame(dt);
    hs::Engine::get().tick(dt);
    played += dt;
  }
  if (!run.over()) run.finish(false, "the level never ended");
  return run.result();
}
