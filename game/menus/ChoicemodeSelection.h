#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuPictures.h"
#include "game/mission/ObjectiveTable.h"
#include "game/state/RunState.h"

// The mode and level selection screen: the mode panel with its locks, and the
// level grid built from the saved progress (locks, the watch-a-video badge,
// stars, the highlight and the typed-out description). It sets the run state;
// the names below are that state's, under this screen's name.
class ChoicemodeSelection : public hs::Component {
public:
  using ObjectRef = hs::Ref<hs::GameObject>;
  using Objects = std::vector<ObjectRef>;
  static constexpr int slotCount = 15;

  static inline ChoicemodeSelection* instance = nullptr;
  static inline std::string& choiceModeName = RunState::choiceModeName;
  static inline bool& ischoicemode = RunState::ischoicemode;
  static inline int& modenum = RunState::modenum;
  static inline int& totalLevelCount = RunState::totalLevelCount;

  ObjectRef ChoiceModeSelection, ChoiceLevels, loading, loadingonBack, CustomInter;
  Objects LevelObject;
  std::vector<hs::Ref<hs::Button>> buttons;
  Objects Levels, Locks, VideoLocks, Stars;
  int FirstModeLevels = 10, SecondModeLevels = 10, ThirdModeLevels = 10;
  ObjectRef Glow;
  hs::Ref<hs::ScrollRect> scrollRect;
  hs::Ref<hs::RectTransform> rect;
  hs::Ref<hs::Text> D_levelNo, D_Text;
  ObjectiveTable _objs;
  hs::Ref<hs::AudioSource> buttonclick;
  ObjectRef SecondModeLock, ThirdModeLock, NextBtn;
  Objects Hovers;
  // Covers on the cards of the second and third modes, shown while the mode is locked.
  ObjectRef SecondModeCardLock, ThirdModeCardLock;
  // The grid's heading: the player-facing name of the mode shown.
  hs::Ref<hs::Text> ModeTitleText;
  // Under each slot: the level's best time, shown once the level was finished.
  std::vector<hs::Ref<hs::Text>> BestTimes;
  // The cards' and slots' pictures, greyed where locked.
  hs::Ref<MenuPictures> Pictures;

  int levelNo = 1;
  int totalLevels = 1;
  int tempVideoLevelNo = 0;
  int custominterCount = 0;
  bool isLevelUnlockOnVideo = false;
  std::string story;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Level grid.
  void CheckMode();
  void CheckVideoLevelStatus();
  void SelectLevel(hs::GameObject* clicked);
  void DescriptionBoxFun(int n);
  hs::Routine PlayText(int token);
  void WatchVideoToUnlockLevel(int num);
  void UnlockLevelOnVideo_Success();

  // Mode panel.
  void ChoiceModeClicked(std::string mode);
  void ChoiceModeNum(int num);
  void ChoiceModeStatus();
  void NotChoiceMode();
  void Activehover(int num);
  void ActiveNextBtn();
  void UnlockModeForSecondMode();
  void UnlockModeForThirdMode();
  void WatchVideoToUnlockSecondMode();
  void WatchVideoToUnlockThirdMode();
  void UnlockSecondModeOnVideo();
  void UnlockThirdmodeOnVideo();

  // Leaving the screen.
  void BackClicked();
  void NextClickedChoiceMode();
  void LoadMainMenu();
  void LoadGamePlay();

  // "RIG TRANSPORT" for "FirstMode"; empty for other names.
  static std::string modeTitle(const std::string& mode);
  // The level count of a mode name, or -1 for any other name.
  int levelCountOf(const std::string& mode) const;

private:
  void buildSlots();
  hs::EventBinding selectBinding(hs::GameObject& button) const;
  void showStars();
  void showBestTimes();
  void showOpenModes();
  void showPictures(int openLevels);
  void enableNextBtn(bool on);
  void highlight(int level);
  void unlockModeOnVideo(const std::string& modeKey, const std::string& levelsKey);
  static void showAt(const Objects& list, int index, bool visible);
  static std::string levelsKey();
  int typewriterToken_ = 0;
};
