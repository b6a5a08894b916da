// The level selection screen's start and its level grid.
#include "game/menus/ChoicemodeSelection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventBinding.h"
#include "game/menus/RewardedVideoRequest.h"
#include "game/mission/GamePlayScript.h"
#include "game/state/BestTimes.h"
#include "game/state/DatabaseManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundManager.h"

using hs::SettingsStore;

// Ignores an index outside the list, so callers can loop to slotCount or pass a computed slot even
// when a list is shorter.
void ChoicemodeSelection::showAt(const Objects& list, int index, bool visible) {
  if (index >= 0 && index < static_cast<int>(list.size())) hs::setActive(list[index], visible);
}

// Each mode has its own key. The stored number is how many levels are open, and readers here
// default to 1.
std::string ChoicemodeSelection::levelsKey() { return PrefKeys::openLevels(choiceModeName); }

std::string ChoicemodeSelection::modeTitle(const std::string& mode) {
  if (mode == "FirstMode") return "RIG TRANSPORT";
  if (mode == "SecondMode") return "TRACK CONSTRUCTION";
  if (mode == "ThirdMode") return "TUNNEL STATION";
  return "";
}

// The -1 lets callers tell an unknown mode from a mode with no levels; they then keep the previous
// totalLevelCount.
int ChoicemodeSelection::levelCountOf(const std::string& mode) const {
  if (mode == "FirstMode") return FirstModeLevels;
  if (mode == "SecondMode") return SecondModeLevels;
  if (mode == "ThirdMode") return ThirdModeLevels;
  return -1;
}

void ChoicemodeSelection::awake() { instance = this; }

void ChoicemodeSelection::onDestroy() {
  // Cleared only if it still points here, so destroying an old screen does not wipe out a newer
  // one that has taken over.
  if (instance == this) instance = nullptr;
}

void ChoicemodeSelection::start() {
  instance = this;
  hs::AudioListener::setVolume(SettingsStore::getFloat(PrefKeys::Sound, 0.0f));
  SoundManager* sm = SoundManager::Instance();
  if (sm && sm->MainMenuSound && !sm->MainMenuSound->isPlaying()) sm->MainMenuSound->play();
  if (int count = levelCountOf(choiceModeName); count >= 0) {
    totalLevelCount = count;
    // The last branch can only mean ThirdMode, because levelCountOf has already turned other names
    // away.
    modenum = choiceModeName == "FirstMode" ? 0 : choiceModeName == "SecondMode" ? 1 : 2;
  }
  CheckMode();
  CheckVideoLevelStatus();
  // Every third visit, from the second on, switches the interstitial placement on.
  int c = SettingsStore::getInt(PrefKeys::CustomInter, 0);
  custominterCount = c;
  if (c % 3 == 1 && hs::Application::internetReachability() != hs::Application::Reachability::NotReachable)
    hs::setActive(CustomInter, true);
  SettingsStore::setInt(PrefKeys::CustomInter, c + 1);
}

void ChoicemodeSelection::CheckMode() {
  if (int count = levelCountOf(choiceModeName); count >= 0) {
    totalLevelCount = count;
    if (rect) rect->sizeDelta.x = 4300.0f;
  }
  if (scrollRect) scrollRect->horizontalNormalizedPosition = 0.0f;
  totalLevels = SettingsStore::getInt(levelsKey(), 1);
  // A skipped last level stores one more than the mode has; the highest level
  // the grid offers is the mode's last.
  levelNo = std::clamp(totalLevels, 1, std::max(1, totalLevelCount));
  if (ModeTitleText) ModeTitleText->text = modeTitle(choiceModeName);
  buildSlots();
  if (SettingsStore::getInt(PrefKeys::LevelStars, 0) == 1) showStars();
  showBestTimes();
  // highlight throws when the level has no slot. Catching it here lets the description, panels and
  // mode cards still be set up.
  try {
    highlight(levelNo);
  } catch (const std::exception& e) {
    hs::Log::info(e.what());
  }
  DescriptionBoxFun(levelNo);
  // Exactly one of the two panels is meant to show: the mode cards while ischoicemode is false,
  // the level grid once it is true.
  hs::setActive(ChoiceModeSelection, !ischoicemode);
  hs::setActive(ChoiceLevels, ischoicemode);
  showOpenModes();
  if (!isLevelUnlockOnVideo) CheckVideoLevelStatus();
}

// The mode's slots: every level wired to SelectLevel and locked, then the open ones unlocked.
void ChoicemodeSelection::buildSlots() {
  // Every possible slot is hidden first, so a mode with fewer levels leaves none behind from a
  // longer one.
  for (int i = 0; i < slotCount; ++i) showAt(LevelObject, i, false);
  int slots = std::min(totalLevelCount, static_cast<int>(buttons.size()));
  for (int i = 0; i < slots; ++i) {
    // Assigning the whole list replaces earlier bindings, so rebuilding the grid does not make one
    // click select twice.
    if (hs::Button* b = buttons[i].get()) b->onClick = {selectBinding(*b->gameObject())};
    showAt(LevelObject, i, true);
  }
  for (int i = 0; i < slots; ++i) {
    if (buttons[i]) buttons[i]->interactable = false;
    showAt(Locks, i, true);
  }
  // The stored count can exceed the grid: 11 open levels with 10 slots unlocks 10.
  for (int i = 0; i < std::min(totalLevels, slots); ++i) {
    if (buttons[i]) buttons[i]->interactable = true;
    showAt(Locks, i, false);
  }
}

// A click on a level button tells SelectLevel which button it was.
hs::EventBinding ChoicemodeSelection::selectBinding(hs::GameObject& button) const {
  hs::EventBinding select;
  select.target = gameObject();
  select.targetPath = gameObject()->path();
  select.operation = "ChoicemodeSelection.SelectLevel";
  // The button travels as a described reference, and SelectLevel reads the level number from that
  // object's name.
  select.arg = hs::describeRef(&button);
  select.hasArg = true;
  return select;
}

// Stars on every level before the highest open one; all ten once ten are open.
void ChoicemodeSelection::showStars() {
  for (int i = 0; i < totalLevelCount; ++i) showAt(Stars, i, false);
  // With 4 levels open, levels 1 to 3 get stars. The outer min stops a stored count above the
  // mode's size from starring extra slots.
  int starred = std::min(totalLevels == 10 ? 10 : totalLevels - 1, totalLevelCount);
  for (int i = 0; i < starred; ++i) showAt(Stars, i, true);
}

void ChoicemodeSelection::showBestTimes() {
  for (size_t i = 0; i < BestTimes.size(); ++i) {
    hs::Text* text = BestTimes[i].get();
    if (!text) continue;
    // The leading :: is needed because the member list BestTimes hides the type of the same name.
    // Times are looked up by level number, so slot 0 asks for level 1.
    std::optional<int> best = ::BestTimes::best(choiceModeName, static_cast<int>(i) + 1);
    text->text = best && static_cast<int>(i) < totalLevelCount ? "Best " + missionClockText(*best) : "";
  }
}

// The cards look locked or open as the saved keys say. None is drawn as
// chosen: the hover marks the card the player taps, and nothing is chosen
// before that.
void ChoicemodeSelection::showOpenModes() {
  // Reads the saved keys afresh, so a mode unlocked on this screen shows as open as soon as its
  // key has been stored.
  bool second = SettingsStore::getInt(PrefKeys::SecondModeUnlocked, 0) == 1;
  bool third = SettingsStore::getInt(PrefKeys::ThirdModeUnlocked, 0) == 1;
  if (second) hs::setActive(SecondModeLock, false);
  if (third) hs::setActive(ThirdModeLock, false);
  hs::setActive(SecondModeCardLock, !second);
  hs::setActive(ThirdModeCardLock, !third);
  showPictures(totalLevels);
}

// The open count is a parameter because a video unlock draws the new state before totalLevels has
// been read again. The first mode is passed as open in every case.
void ChoicemodeSelection::showPictures(int openLevels) {
  if (!Pictures) return;
  Pictures->show(choiceModeName, totalLevelCount, openLevels,
                 {true, SettingsStore::getInt(PrefKeys::SecondModeUnlocked, 0) == 1,
                  SettingsStore::getInt(PrefKeys::ThirdModeUnlocked, 0) == 1});
}

void ChoicemodeSelection::CheckVideoLevelStatus() {
  totalLevels = SettingsStore::getInt(levelsKey(), 1);
  for (int i = 0; i < slotCount; ++i) showAt(VideoLocks, i, false);
  // The open count doubles as the zero-based index of the first locked slot: with 3 levels open,
  // index 3 is level 4. When every level is open no badge is shown.
  if (totalLevels < totalLevelCount) showAt(VideoLocks, totalLevels, true);
}

void ChoicemodeSelection::highlight(int level) {
  // Checked before the glow is touched, so a bad level leaves the old highlight in place. Callers
  // must catch the exception.
  if (level < 1 || level > static_cast<int>(Levels.size()) || !Levels[level - 1])
    throw std::out_of_range("no level slot " + std::to_string(level));
  hs::GameObject* glow = Glow.get();
  if (!glow) return;
  glow->setParent(Levels[level - 1].get(), false);
  // Position and scale are reset after the move so the glow sits the same way on whichever slot it
  // joins.
  if (auto* rt = glow->getComponent<hs::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
  glow->transform().localScale = glm::vec3(1.0f);
}

void ChoicemodeSelection::SelectLevel(hs::GameObject* clicked) {
  try {
    if (!clicked) throw std::invalid_argument("no control was clicked");
    const std::string& name = clicked->name;
    // Buttons must be named by their level number alone, such as "7". At most three digits get
    // through, so stoi sees 999 at most and cannot overflow.
    if (name.empty() || name.size() > 3 || name.find_first_not_of("0123456789") != std::string::npos)
      throw std::invalid_argument("control " + name + " is not a level");
    int n = std::stoi(name);
    if (n < 1 || n > static_cast<int>(Levels.size())) throw std::out_of_range("no level " + name);
    levelNo = n;
    highlight(n);
    DescriptionBoxFun(n);
    if (buttonclick) buttonclick->play();
  } catch (const std::exception& e) {
    hs::Log::info(std::string("SelectLevel: ") + e.what());
  }
}

void ChoicemodeSelection::DescriptionBoxFun(int n) {
  // The token changes before the text is cleared and the new routine starts; otherwise the old
  // routine would go on adding its letters to the new description.
  ++typewriterToken_;  // a typewriter still running stops at its next letter
  if (D_Text) D_Text->text.clear();
  if (D_levelNo) D_levelNo->text = "Level " + std::to_string(n);
  // Levels count from 1 and the table from 0, so level 1 reads entry 0. A missing entry types out
  // nothing.
  const std::string* text = _objs.text(modenum, n - 1);
  story = text ? *text : std::string();
  startRoutine(PlayText(typewriterToken_));
}

hs::Routine ChoicemodeSelection::PlayText(int token) {
  // Works on its own copy, because another selection can replace story while this routine is
  // waiting.
  const std::string text = story;
  for (char c : text) {
    // Tested after each wait and before the next letter, so an outdated routine adds nothing more.
    // At 0.05 s a letter, 40 letters take about 2 s.
    if (token != typewriterToken_) co_return;
    if (D_Text) D_Text->text += c;
    co_await hs::WaitForSeconds{0.05};
  }
}

void ChoicemodeSelection::WatchVideoToUnlockLevel(int num) {
  // Remembered until the video has been watched, because UnlockLevelOnVideo_Success takes no
  // argument. It is a zero-based slot index.
  tempVideoLevelNo = num;
  requestRewardedVideo(14);
}

void ChoicemodeSelection::UnlockLevelOnVideo_Success() {
  int t = tempVideoLevelNo;
  // From now on CheckMode leaves the video badges alone.
  isLevelUnlockOnVideo = true;
  showAt(VideoLocks, t, false);
  showAt(Locks, t, false);
  if (t >= 0 && t < static_cast<int>(buttons.size()) && buttons[t]) buttons[t]->interactable = true;
  // Turns the slot index into a level number, which is also the new open count: slot 3 becomes
  // level 4, and 4 is stored.
  t += 1;
  SettingsStore::setInt(levelsKey(), t);
  DatabaseManager::SetLevelNo(t, choiceModeName);
  showPictures(t);
  // The unlock is already saved by now, so a missing slot costs only the highlight and
  // description, not the level.
  try {
    levelNo = t;
    highlight(t);
    DescriptionBoxFun(t);
  } catch (const std::exception& e) {
    hs::Log::info(std::string("UnlockLevelOnVideo_Success: ") + e.what());
  }
}
