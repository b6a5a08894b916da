#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/services/CameraShake.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"

// The mission controller: one mission from briefing to result. It owns the
// clock, the time-up warning and its extensions, the failure and completion
// sequences with the reward and the progress keys, the scene changes, and the
// heads-up objects that machines and site tasks share.
class GamePlayScript : public hs::Component {
public:
  using TextRef = hs::Ref<hs::Text>;
  using ObjectRef = hs::Ref<hs::GameObject>;

  static inline GamePlayScript* instance = nullptr;
  static inline bool GameStart = false;
  static inline bool GameComplete = false;
  static inline float currentTime = 0.0f;
  // Shared with the vehicle package, whose player vehicle brakes while it is set.
  static inline bool& isPressureBrake = hs::VehicleController::pressureBrake;
  static inline hs::Event<> OnProWatchVideoVehicle;

  std::vector<float> LevelTime;
  float totalTime = 0.0f;
  int currentLevel = 0;
  int totalLevels = 0;
  int totalCoins = 0;
  int count = 0, TotalCount = 0;
  int sandCount = 0;
  bool lessTime = false;
  bool istreehandActive = false;
  bool SteelBarConnect = false;
  ObjectRef CurrentVehicle;

  TextRef TimeText, levelText, CashText, CompleteTimeText, TotalCoinsText, objText;
  TextRef objectsCounter, TotalobjectsCounterText;
  TextRef StepText;        // the current step of the level's work, one line (MissionSteps)
  ObjectRef TargetMarker;  // the beacon on the next target
  ObjectRef Controls, TruckControls, CraneControls, LifterControls, DiggerControls, CarControls;
  ObjectRef PendulamCrane, HukSlider;
  ObjectRef CamBtn, CamGlow, CutterBtn, CutterGlow;
  ObjectRef PauseDialouge, CompleteDialog, FailDialog, TimeUpDialouge;
  ObjectRef completeImg, failedImg, ContinueBtn, FinalPoint, SuccessParticles;
  hs::Ref<hs::AudioSource> GameCompleteSound;
  hs::Ref<hs::AudioSource> TimeWarningSound;  // when the clock comes down to a minute
  hs::Ref<hs::AudioSource> StepDoneSound;     // a step of the level's work done (MissionSteps)
  ObjectRef Map, MapCam, CarCam, NoCashimage, Loading, FadePanel, TruckHand;
  ObjectRef StoneFillerBg;
  hs::Ref<hs::Image> Stonefiller, filler, timeUpbar;
  ObjectRef CountObjectPanel, CirclePointer;
  hs::Ref<hs::Button> doubleCoins;
  hs::Ref<hs::CameraShake> CamShake;

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  // Mission flow.
  void GameStartFun();
  void ShowGameComplete();
  void ShowGameOver();
  void CheckCount();
  void ShowAdGameComplete();
  void GameCompleteFun();
  void ActiveCompleteImg();
  void ActiveFinalPoint();
  void ShowAdGameOver();
  void GameOverFun();

  // Time-up dialog.
  void Add10Minutes();
  void Add10MintsOnVideo();
  void ShowTimeUpGameOver();
  void ShowTimeUpDialouge();
  void FillerFun(float val);

  // Rewards granted by videos.
  void DoubleCashReward();
  void SkipLevelOnVideo();
  void UnlockVehicleOnRewardedVideo();

  // Scene changes and pause.
  void NextClicked();
  void RestartClicked();
  void HomeClicked();
  void pausebuttonclicked();
  void ResumeGame();
  hs::Routine LoadNextScene(std::string levelName);

  // Shared heads-up helpers.
  void SandFun();
  void PlantsFun();
  void FillFillerBar(float val);
  void ShowText(std::string s);
  hs::Routine ShowTextRoutine(std::string s);
  hs::Routine ActiveTruckHand();
  void ActiveTreeHand();
  hs::Routine ActiveTapHand();
  void Fading();
  hs::Routine FadingRoutine();
  hs::Routine NoCashRoutine();
  void DoShake();
  void ActiveCarControls();
  void HideCarControls();
  void HideAllControls();
  void Sprint(bool status);
  void PressureBrake(bool status);
  void LikeClicked();
  void activeScene();
  // The cutter button: switches the level's cutter on or off.
  void CutterFun();

  // The level's progression name for analytics ("FirstModeLevel 3").
  static std::string progressionName();

  // The task counter panel on, its total written as `totalText` (" / 4").
  void showCounter(const std::string& totalText);
  // A level counter's set-up: the mission's total, shown as "/ 4".
  void startCounter(int total);

private:
  void setText(const TextRef& text, const std::string& value);
  void stopMissionSounds(bool playFailed);
  void deactivateSoundObjects();
  void freezeVehicle();
  void payReward();
  void advanceProgress();
  void recordBestTime();
  static void openNextMode(const std::string& mode);
  bool levelReady_ = false;
};

// The clock's text: "m : ss", minutes unpadded ("2 : 05", "10 : 00", "0 : 09").
std::string missionClockText(float seconds);
