/*
 * Works the settings panel through its own buttons and sliders, then compares the widgets, the
 * settings store and the static engine values that a choice should reach. Those statics outlive a
 * scene, so the tests put back what they change, at their end or in TearDown. A restart is
 * imitated by setting the live values to something else and letting the game read the store again.
 * Tests start from the main menu, from the pause dialog of a mission or from the start-up scene,
 * as the same stored choices serve them all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Captions.h"
#include "engine/core/Engine.h"
#include "engine/device/KeyBindings.h"
#include "engine/platform/Assets.h"
#include "engine/ui/ControlOptions.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/PlayerOptions.h"
#include "game/menus/SettingScript.h"
#include "game/menus/SteeringMode.h"
#include "game/state/SoundManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using hs::SettingsStore;

const std::string kPanel = "/Canvas/SettingsPanel/Panel";

class SettingScriptTest : public MenuFixture {
protected:
  // steeringMode is static, so a mode picked in one test would otherwise still be set in the next.
  void TearDown() override {
    hs::VehicleController::steeringMode = 0;  // the package's default
    MenuFixture::TearDown();
  }
  // The age and privacy questions are stored as answered, so that they do not stand in front of
  // the menu. A failed ASSERT in here leaves this helper only; the calling test carries on.
  void openFromMainMenu() {
    SettingsStore::setInt("AgeVerify", 1);
    SettingsStore::setInt("Privacy", 1);
    load("MainMenu");
    ASSERT_TRUE(click("/Canvas/Menu/Settings"));
    frames(1);
    ASSERT_TRUE(shown("/Canvas/SettingsPanel"));
  }
  static SettingScript& settings() { return on<SettingScript>(kPanel); }
  // The state of one mark on the three choices of a row, in order. Row "Steering" with mark "Tick"
  // reads Steering/Steering0/Tick to Steering/Steering2/Tick under the panel. Comparing the whole
  // vector shows that the chosen mark is on and the other two are off.
  static std::vector<bool> marks(const std::string& row, const std::string& mark) {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i)
      out.push_back(object(kPanel + "/" + row + "/" + row + std::to_string(i) + "/" + mark).activeSelf());
    return out;
  }
};

TEST_F(SettingScriptTest, TheVolumeSliderSetsListenerStoreAndMusic) {
  openFromMainMenu();
  EXPECT_FLOAT_EQ(on<hs::Slider>(kPanel + "/Volume").value(), 1.0f);  // the stored first-run volume
  // Moves the slider the way a player does, so its change handler runs and has to bring the value
  // to the listener, the store and the music.
  on<hs::Slider>(kPanel + "/Volume").moveAsPlayer(0.3f);
  EXPECT_FLOAT_EQ(hs::AudioListener::volume(), 0.3f);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("sound", 0.0f), 0.3f);
  ASSERT_NE(SoundManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->MainMenuSound->volume, 0.3f);

  // SetSound takes another slider's value and leaves the music's own volume alone.
  on<hs::Slider>(kPanel + "/Volume").setValueWithoutNotify(0.6f);
  // The slider was moved to 0.6 without notice, so the store can only get that value from this
  // direct call.
  settings().SetSound(&object(kPanel + "/Volume"));
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("sound", 0.0f), 0.6f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->MainMenuSound->volume, 0.3f);
}

TEST_F(SettingScriptTest, SteeringModesAreStoredTickedAndHandedToTheDrivingPackage) {
  // Stored before the panel opens, because the first check is that the panel shows a choice made
  // earlier.
  SettingsStore::setInt("Controls", 2);
  openFromMainMenu();
  EXPECT_EQ(marks("Steering", "Tick"), (std::vector<bool>{false, false, true}));  // the stored choice
  // Starting from 2, this order makes every click a real change. It ends on 0, which the refused
  // mode below must leave in place.
  for (int mode : {1, 2, 0}) {
    click(kPanel + "/Steering/Steering" + std::to_string(mode));
    EXPECT_EQ(SettingsStore::getInt("Controls", -1), mode);
    std::vector<bool> expected(3, false);
    expected[mode] = true;
    EXPECT_EQ(marks("Steering", "Tick"), expected);
    EXPECT_EQ(hs::VehicleController::steeringMode, mode);
  }
  settings().SetMobileController(3);  // no such mode: nothing stored, the ticks stay
  EXPECT_EQ(SettingsStore::getInt("Controls", -1), 0);
  EXPECT_EQ(marks("Steering", "Tick"), (std::vector<bool>{true, false, false}));
}

TEST_F(SettingScriptTest, QualityChoicesSetTheEngineLevelAndMoveTheCheckMark) {
  openFromMainMenu();
  EXPECT_EQ(marks("Quality", "Check"), (std::vector<bool>{false, false, true}));  // as laid out
  // The engine level behind each choice: 0 gives 0, 1 gives 2 and 2 gives 4.
  const int levels[] = {0, 2, 4};
  // Choice 2 is checked at first, so in this order the mark has to move on every click.
  for (int choice : {1, 0, 2}) {
    click(kPanel + "/Quality/Quality" + std::to_string(choice));
    EXPECT_EQ(hs::Application::qualityLevel(), levels[choice]) << choice;
    std::vector<bool> expected(3, false);
    expected[choice] = true;
    EXPECT_EQ(marks("Quality", "Check"), expected);
  }
  // The choices run from 0 to 2; a number outside them answers -1 instead of a level.
  EXPECT_EQ(SettingScript::qualityLevelOf(3), -1);
  // The quality is not saved: a new menu shows the layout's check mark again.
  load("MainMenu");
  EXPECT_EQ(marks("Quality", "Check"), (std::vector<bool>{false, false, true}));
}

// MUSIC and EFFECTS set their own buses under SOUND, the master, and a
// restart (the store file closed and opened again) brings them back.
TEST_F(SettingScriptTest, MusicAndEffectsVolumesAreTheirOwnAndKeptAcrossARestart) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side from sharing one file. A leftover
  // under the same name is removed before the store is opened.
  fs::path file = fs::temp_directory_path() / ("heavysite-volumes-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  SettingsStore::open(file.string());
  openFromMainMenu();
  EXPECT_FLOAT_EQ(on<hs::Slider>(kPanel + "/Music").value(), 1.0f) << "1.0 when never set";
  EXPECT_FLOAT_EQ(on<hs::Slider>(kPanel + "/Effects").value(), 1.0f);
  // Two different values, so that a mix-up between the music and effects buses or their keys would
  // show.
  on<hs::Slider>(kPanel + "/Music").moveAsPlayer(0.4f);
  on<hs::Slider>(kPanel + "/Effects").moveAsPlayer(0.25f);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("MusicVolume", -1.0f), 0.4f);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("EffectsVolume", -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(hs::AudioMixer::busVolume("music"), 0.4f);
  EXPECT_FLOAT_EQ(hs::AudioMixer::busVolume("effects"), 0.25f);
  EXPECT_FLOAT_EQ(SettingsStore::getFloat("sound", -1.0f), 1.0f) << "the master is left alone";
  EXPECT_FLOAT_EQ(hs::AudioListener::volume(), 1.0f);

  // From here a restart is imitated. The buses are set to 1.0 by hand, since the old 0.4 and 0.25
  // could otherwise still be there and pass the checks below without being read from the file.
  SettingsStore::close();
  hs::Engine::get().reset();
  hs::AudioMixer::setBusVolume("music", 1.0f);
  hs::AudioMixer::setBusVolume("effects", 1.0f);
  SettingsStore::open(file.string());
  load("Splash");  // the sound manager starts with the run
  // Checked before the settings are opened, which shows that the stored volumes are applied at
  // start-up and do not wait for the panel.
  EXPECT_FLOAT_EQ(hs::AudioMixer::busVolume("music"), 0.4f);
  EXPECT_FLOAT_EQ(hs::AudioMixer::busVolume("effects"), 0.25f);
  openFromMainMenu();
  EXPECT_FLOAT_EQ(on<hs::Slider>(kPanel + "/Music").value(), 0.4f);
  EXPECT_FLOAT_EQ(on<hs::Slider>(kPanel + "/Effects").value(), 0.25f);
  // The store is closed before its file is deleted, and both buses go back to full volume for the
  // tests that follow.
  SettingsStore::close();
  fs::remove(file);
  hs::AudioMixer::setBusVolume("music", 1.0f);
  hs::AudioMixer::setBusVolume("effects", 1.0f);
}

// KEYS lists every action with its key; tapping one waits for the next press
// (a second tap gives up), and RESET TO DEFAULTS puts them all back.
TEST_F(SettingScriptTest, TheKeysListRebindsAnActionAndResetsToTheDefaults) {
  // The action list is shared by the whole process. It is filled from the game's own controls
  // before the menu loads and emptied again at the end of the test.
  hs::KeyBindings::setActions(hs::KeyBindings::actionsFrom(hs::Assets::read("controls")));
  openFromMainMenu();
  const std::string keys = "/Canvas/SettingsPanel/KeysPanel";
  ASSERT_TRUE(click(kPanel + "/Keys"));
  frames(1);
  ASSERT_TRUE(shown(keys));
  // An action without alternates shows its bare key. One with alternates shows them joined, as "Up
  // / W" for Forward, so these are checked by hand below.
  for (const auto& a : hs::KeyBindings::actions())
    if (a.alternates.empty()) {
      EXPECT_EQ(textAt(keys + "/Rows/" + a.name + "/Key/Label"), a.key) << a.name;
    }
  EXPECT_EQ(textAt(keys + "/Rows/Forward/Key/Label"), "Up / W");
  EXPECT_EQ(textAt(keys + "/Rows/Right/Key/Label"), "Right / D");
  const std::string view = keys + "/Rows/View/Key";
  EXPECT_EQ(textAt(keys + "/Rows/View/Label"), "Switch view");
  ASSERT_TRUE(click(view));
  frames(1);
  EXPECT_EQ(textAt(view + "/Label"), "PRESS A KEY");
  ASSERT_TRUE(click(view));
  frames(1);
  EXPECT_EQ(textAt(view + "/Label"), "C") << "a second tap gives up waiting";
  ASSERT_TRUE(click(view));
  // The call answers true when a waiting row takes the press. A pad button is added beside the
  // keyboard key, giving "C + PAD LEFTSHOULDER", while the V offered to Cutter below replaces its
  // X.
  EXPECT_TRUE(hs::KeyBindings::offerToCapture("Pad.leftshoulder"));
  ASSERT_TRUE(click(keys + "/Rows/Cutter/Key"));
  EXPECT_TRUE(hs::KeyBindings::offerToCapture("V"));
  frames(1);
  EXPECT_EQ(textAt(view + "/Label"), "C + PAD LEFTSHOULDER");
  EXPECT_EQ(textAt(keys + "/Rows/Cutter/Key/Label"), "V");
  // A changed binding is stored under "Bind." and the action's name.
  EXPECT_EQ(SettingsStore::getString("Bind.Cutter"), "V");
  ASSERT_TRUE(click(keys + "/Reset"));
  frames(1);
  EXPECT_EQ(textAt(view + "/Label"), "C");
  EXPECT_EQ(textAt(keys + "/Rows/Cutter/Key/Label"), "X");
  // The reset removes the stored entry rather than writing the default into it.
  EXPECT_FALSE(SettingsStore::hasKey("Bind.View"));
  // Leaves the row waiting on purpose, so that closing the list has something to stop.
  ASSERT_TRUE(click(view));
  ASSERT_TRUE(click(keys + "/Close"));
  EXPECT_FALSE(shown(keys));
  EXPECT_EQ(hs::KeyBindings::capturing(), "") << "closing the list stops waiting";
  hs::KeyBindings::setActions({});
}

// The player options step through their choices, are stored, and reach the
// camera, the sliders and the texts; a restart reads them back.
TEST_F(SettingScriptTest, ThePlayerOptionsAreStoredAndHandedToCameraSlidersAndTexts) {
  openFromMainMenu();
  const std::string options = "/Canvas/SettingsPanel/KeysPanel/Options";
  ASSERT_TRUE(click(kPanel + "/Keys"));
  frames(1);
  EXPECT_EQ(textAt(options + "/Invert/Label"), "INVERT LOOK: OFF");
  EXPECT_EQ(textAt(options + "/SliderSpeed/Label"), "SLIDER SPEED: 100%");
  EXPECT_EQ(textAt(options + "/TextSize/Label"), "TEXT: NORMAL");
  EXPECT_EQ(textAt(options + "/Captions/Label"), "CAPTIONS: ON");
  ASSERT_TRUE(click(options + "/Invert"));
  // Two clicks go from the first choice, 100%, past the second to the third, 30%.
  ASSERT_TRUE(click(options + "/SliderSpeed"));
  ASSERT_TRUE(click(options + "/SliderSpeed"));
  ASSERT_TRUE(click(options + "/TextSize"));
  EXPECT_EQ(textAt(options + "/Invert/Label"), "INVERT LOOK: ON");
  EXPECT_EQ(textAt(options + "/SliderSpeed/Label"), "SLIDER SPEED: 30%");
  EXPECT_EQ(textAt(options + "/TextSize/Label"), "TEXT: LARGE");
  ASSERT_TRUE(click(options + "/Captions"));
  EXPECT_EQ(textAt(options + "/Captions/Label"), "CAPTIONS: OFF");
  EXPECT_FALSE(hs::Captions::enabled);
  EXPECT_EQ(pref("Captions"), 0);
  EXPECT_TRUE(hs::DrivingCamera::invertLook);
  EXPECT_FLOAT_EQ(hs::ControlOptions::sliderTravel, 0.3f);
  EXPECT_FLOAT_EQ(hs::ControlOptions::textScale, 1.15f);
  EXPECT_EQ(pref("InvertLook"), 1);
  // The store holds the number of the choice, not its value: 2 stands for a slider travel of 0.3,
  // and TextSize 1 for a scale of 1.15. The on/off options are stored as 1 and 0.
  EXPECT_EQ(pref("SliderTravel"), 2);
  EXPECT_EQ(pref("TextSize"), 1);
  // As at the next start-up: nothing set but the store.
  hs::DrivingCamera::invertLook = false;
  hs::ControlOptions::sliderTravel = hs::ControlOptions::textScale = 1.0f;
  hs::Captions::enabled = true;
  // Reads the store into the static options without any menu, so the values seen next can only
  // have come from the store.
  PlayerOptions::applyStored();
  EXPECT_TRUE(hs::DrivingCamera::invertLook);
  EXPECT_FLOAT_EQ(hs::ControlOptions::sliderTravel, 0.3f);
  EXPECT_FALSE(hs::Captions::enabled);
  // The switch starts from the restored state: captions came back off, so one click turns them on.
  ASSERT_TRUE(click(options + "/Captions"));
  EXPECT_TRUE(hs::Captions::enabled);
  EXPECT_EQ(pref("Captions"), 1);
  // The third click in all goes from choice 2 back to choice 0.
  ASSERT_TRUE(click(options + "/SliderSpeed"));
  EXPECT_EQ(textAt(options + "/SliderSpeed/Label"), "SLIDER SPEED: 100%") << "round to the first choice";
  SettingsStore::setInt("TextSize", 9);  // not a choice: the first one
  PlayerOptions::applyStored();
  EXPECT_FLOAT_EQ(hs::ControlOptions::textScale, 1.0f);
  // Put back for the tests that follow. Captions need no line here, as the click above left them
  // on.
  hs::DrivingCamera::invertLook = false;
  hs::ControlOptions::sliderTravel = hs::ControlOptions::textScale = 1.0f;
}

TEST_F(SettingScriptTest, ThePauseDialogOpensTheSettingsToo) {
  // The key list has a row for each action, so the actions must be set before its View row can be
  // read.
  hs::KeyBindings::setActions(hs::KeyBindings::actionsFrom(hs::Assets::read("controls")));
  // Mode 1 is stored before the mission loads, so the panel has to open with the middle tick on.
  SettingsStore::setInt("Controls", 1);
  SettingsStore::setInt("FirstModeC_LevelChoice", 1);
  load("GamePlay");
  click("/Canvas/HUD/PauseButton");
  ASSERT_TRUE(shown("/Canvas/PauseDialog"));
  EXPECT_TRUE(click("/Canvas/PauseDialog/Panel/SettingsButton"));
  frames(1);
  ASSERT_TRUE(shown("/Canvas/SettingsPanel"));
  EXPECT_EQ(marks("Steering", "Tick"), (std::vector<bool>{false, true, false}));
  click(kPanel + "/Steering/Steering2");
  EXPECT_EQ(SettingsStore::getInt("Controls", -1), 2);
  // The pause dialog's own steering line follows the new choice.
  EXPECT_TRUE(object("/Canvas/PauseDialog/Panel/SteeringTicks/Tick2").activeSelf());
  EXPECT_FALSE(object("/Canvas/PauseDialog/Panel/SteeringTicks/Tick1").activeSelf());
  // The key list and the player options are there as in the main menu; Escape closes one layer at a time.
  ASSERT_TRUE(click(kPanel + "/Keys"));
  frames(1);
  ASSERT_TRUE(shown("/Canvas/SettingsPanel/KeysPanel"));
  EXPECT_EQ(textAt("/Canvas/SettingsPanel/KeysPanel/Options/Captions/Label"), "CAPTIONS: ON");
  EXPECT_FALSE(textAt("/Canvas/SettingsPanel/KeysPanel/Rows/View/Key/Label").empty());
  // With both layers open, one tap takes away the key list and leaves the settings panel behind
  // it.
  hs::Input::tapKey("Escape");
  frames(1);
  EXPECT_FALSE(shown("/Canvas/SettingsPanel/KeysPanel"));
  EXPECT_TRUE(shown("/Canvas/SettingsPanel"));
  click(kPanel + "/Close");
  EXPECT_FALSE(shown("/Canvas/SettingsPanel"));
  // Closing the settings leads back to the pause dialog, not straight into the mission.
  EXPECT_TRUE(shown("/Canvas/PauseDialog"));
  hs::KeyBindings::setActions({});
}

// The pause dialog's steering line picks a mode straight away; back in the mission the wheel shows.
TEST_F(SettingScriptTest, ThePauseDialogsSteeringLineChoosesTheMode) {
  // Only the level is stored here. With no steering mode chosen the mission starts with the Left
  // control, which is checked before the change so that its absence afterwards means something.
  SettingsStore::setInt("FirstModeC_LevelChoice", 1);
  load("GamePlay");
  step(5);  // the objective types itself out
  ASSERT_TRUE(click("/Canvas/ObjectiveDialog/Panel/OkButton"));
  frames(1);
  ASSERT_TRUE(shown("/Canvas/Controls/CarControls/Left"));
  click("/Canvas/HUD/PauseButton");
  ASSERT_TRUE(shown("/Canvas/PauseDialog"));
  EXPECT_TRUE(click("/Canvas/PauseDialog/Panel/SteeringTicks/Options/Option1"));
  EXPECT_EQ(SettingsStore::getInt("Controls", -1), 1);
  // The choice reaches the driving package at once, while the dialog is still open and before
  // Resume is clicked.
  EXPECT_EQ(hs::VehicleController::steeringMode, 1);
  EXPECT_TRUE(object("/Canvas/PauseDialog/Panel/SteeringTicks/Tick1").activeSelf());
  EXPECT_FALSE(object("/Canvas/PauseDialog/Panel/SteeringTicks/Tick0").activeSelf());
  click("/Canvas/PauseDialog/Panel/Resume");
  // One frame after resuming, the controls on screen must match the new mode: Wheel shown and Left
  // gone.
  frames(1);
  EXPECT_TRUE(shown("/Canvas/Controls/CarControls/Wheel"));
  EXPECT_FALSE(shown("/Canvas/Controls/CarControls/Left"));
}

TEST_F(SettingScriptTest, TheStoredSteeringModeIsAppliedWhenTheGameStarts) {
  // Nothing but the start-up scene is loaded, so the mode must be applied without the settings
  // panel ever being opened.
  SettingsStore::setInt("Controls", 2);
  load("Splash");
  EXPECT_EQ(hs::VehicleController::steeringMode, 2);
  // A number that is no mode is refused with false and leaves the current mode, 2, as it was.
  EXPECT_FALSE(applySteeringMode(7));
  EXPECT_EQ(hs::VehicleController::steeringMode, 2);
}

}  // namespace
