// The level selection screen's mode panel, its video unlocks, and the ways
// out of the screen.
#include "engine/core/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "game/menus/ChoicemodeSelection.h"
#include "game/menus/ProController.h"
#include "game/menus/RewardedVideoRequest.h"
#include "game/menus/VehicleSelectionScript.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

// The name and flag are references into RunState, so the choice is stored there and not in this
// screen. The grid is not rebuilt here; CheckMode does that.
void ChoicemodeSelection::ChoiceModeClicked(std::string mode) {
  choiceModeName = std::move(mode);
  ischoicemode = true;
}

void ChoicemodeSelection::ChoiceModeNum(int num) { modenum = num; }
void ChoicemodeSelection::ChoiceModeStatus() { ischoicemode = true; }
void ChoicemodeSelection::NotChoiceMode() { ischoicemode = false; }

void ChoicemodeSelection::Activehover(int num) {
  // All hovers go off first so that at most one card is marked; a number outside the list leaves
  // none marked.
  for (auto& h : Hovers) hs::setActive(h, false);
  showAt(Hovers, num, true);
}

// CONTINUE shows as disabled until a card has chosen an open mode.
void ChoicemodeSelection::enableNextBtn(bool on) {
  // The button is shown as well as enabled, because choosing a locked mode hides it altogether.
  hs::setActive(NextBtn, true);
  if (hs::Button* b = NextBtn ? NextBtn->getComponent<hs::Button>() : nullptr) b->interactable = on;
}

void ChoicemodeSelection::ActiveNextBtn() {
  enableNextBtn(true);
  hs::setActive(SecondModeLock, false);
  hs::setActive(ThirdModeLock, false);
}

// An open mode enables the button. A locked one shows its own lock, hides the other mode's and
// takes the button away, so the player cannot continue into it.
void ChoicemodeSelection::UnlockModeForSecondMode() {
  if (SettingsStore::getInt(PrefKeys::SecondModeUnlocked, 0) == 1) {
    ActiveNextBtn();
    return;
  }
  hs::setActive(SecondModeLock, true);
  hs::setActive(ThirdModeLock, false);
  hs::setActive(NextBtn, false);
}

void ChoicemodeSelection::UnlockModeForThirdMode() {
  if (SettingsStore::getInt(PrefKeys::ThirdModeUnlocked, 0) == 1) {
    ActiveNextBtn();
    return;
  }
  hs::setActive(ThirdModeLock, true);
  hs::setActive(SecondModeLock, false);
  hs::setActive(NextBtn, false);
}

// Only requests the video; the mode is opened by UnlockSecondModeOnVideo.
void ChoicemodeSelection::WatchVideoToUnlockSecondMode() { requestRewardedVideo(19); }
void ChoicemodeSelection::WatchVideoToUnlockThirdMode() { requestRewardedVideo(20); }

void ChoicemodeSelection::unlockModeOnVideo(const std::string& modeKey, const std::string& levelsKeyOfMode) {
  // Must be stored before showOpenModes, which reads the saved keys to decide which cards look
  // open.
  SettingsStore::setInt(modeKey, 1);
  ActiveNextBtn();
  showOpenModes();
  // A newly opened mode starts with one open level. It has to be stored before
  // CheckVideoLevelStatus reads the current mode's count.
  SettingsStore::setInt(levelsKeyOfMode, 1);
  for (int i = 0; i < slotCount; ++i) showAt(VideoLocks, i, false);
  CheckVideoLevelStatus();
}

void ChoicemodeSelection::UnlockSecondModeOnVideo() {
  unlockModeOnVideo(PrefKeys::SecondModeUnlocked, PrefKeys::openLevels("SecondMode"));
}
void ChoicemodeSelection::UnlockThirdmodeOnVideo() {
  unlockModeOnVideo(PrefKeys::ThirdModeUnlocked, PrefKeys::openLevels("ThirdMode"));
}

void ChoicemodeSelection::BackClicked() {
  hs::setActive(loadingonBack, true);
  // Cleared so that the next CheckMode shows the mode cards instead of the level grid.
  ischoicemode = false;
  // The method is given by name, so renaming LoadMainMenu means changing this string too.
  invoke("LoadMainMenu", 2.0f);
}

void ChoicemodeSelection::LoadMainMenu() { hs::SceneManager::loadScene("MainMenu"); }
void ChoicemodeSelection::LoadGamePlay() { hs::SceneManager::loadScene("GamePlay"); }

void ChoicemodeSelection::NextClickedChoiceMode() {
  hs::setActive(ChoiceLevels, false);
  // Stored before the paths split, so the chosen level is recorded whether vehicle selection or
  // loading comes next.
  DatabaseManager::SetLevelNo(levelNo, choiceModeName);
  ProController* vehicles = ProController::Instance;
  if (vehicles) ProController::PreviousNum = vehicles->GetVehicleType(levelNo, choiceModeName);
  // Tower-crane levels start at once. The current mode's table decides: every
  // mode's own levels name their vehicle, so another mode's entry means nothing.
  const std::vector<LevelType>* table = vehicles ? vehicles->tableForMode(choiceModeName) : nullptr;
  // The range test comes before the lookup: level 10 in a table of 10 reads index 9, while level
  // 11 counts as no tower crane.
  bool towerCrane = table && levelNo >= 1 && levelNo <= static_cast<int>(table->size()) &&
                    (*table)[levelNo - 1].vehicleTypes == ProController::towercrane;
  // Without a vehicle selection screen, other levels also go straight to loading.
  if (!towerCrane && VehicleSelectionScript::instance) {
    VehicleSelectionScript::instance->ShowVehicles();
    return;
  }
  hs::setActive(loading, true);
  invoke("LoadGamePlay", 2.0f);
}
