#include "game/menus/PlayerOptions.h"

#include <array>

#include "engine/audio/Captions.h"
#include "engine/core/Describe.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ControlOptions.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

namespace {

constexpr std::array<float, 3> kSliderTravel{1.0f, 0.6f, 0.3f};
constexpr std::array<const char*, 3> kSliderTravelName{"100%", "60%", "30%"};
constexpr std::array<float, 3> kTextScale{1.0f, 1.15f, 1.3f};
constexpr std::array<const char*, 3> kTextSizeName{"NORMAL", "LARGE", "LARGEST"};

// A stored choice outside the table counts as the first.
int choiceOf(const std::string& key) {
  int choice = SettingsStore::getInt(key, 0);
  return choice >= 0 && choice < 3 ? choice : 0;
}

void step(const std::string& key) { SettingsStore::setInt(key, (choiceOf(key) + 1) % 3); }

}  // namespace

float PlayerOptions::sliderTravelOf(int choice) { return kSliderTravel[choice >= 0 && choice < 3 ? choice : 0]; }

float PlayerOptions::textScaleOf(int choice) { return kTextScale[choice >= 0 && choice < 3 ? choice : 0]; }

void PlayerOptions::applyStored() {
  hs::DrivingCamera::invertLook = SettingsStore::getInt(PrefKeys::InvertLook, 0) == 1;
  hs::ControlOptions::sliderTravel = sliderTravelOf(choiceOf("SliderTravel"));
  hs::ControlOptions::textScale = textScaleOf(choiceOf("TextSize"));
  hs::Captions::enabled = SettingsStore::getInt(PrefKeys::Captions, 1) != 0;
}

void PlayerOptions::start() { refresh(); }

void PlayerOptions::refresh() {
  bool inverted = SettingsStore::getInt(PrefKeys::InvertLook, 0) == 1;
  if (invertText) invertText->text = std::string("INVERT LOOK: ") + (inverted ? "ON" : "OFF");
  if (sliderText) sliderText->text = std::string("SLIDER SPEED: ") + kSliderTravelName[choiceOf("SliderTravel")];
  if (textSizeText) textSizeText->text = std::string("TEXT: ") + kTextSizeName[choiceOf("TextSize")];
  bool captions = SettingsStore::getInt(PrefKeys::Captions, 1) != 0;
  if (captionsText) captionsText->text = std::string("CAPTIONS: ") + (captions ? "ON" : "OFF");
}

void PlayerOptions::ToggleInvertLook() {
  SettingsStore::setInt(PrefKeys::InvertLook, SettingsStore::getInt(PrefKeys::InvertLook, 0) == 1 ? 0 : 1);
  applyStored();
  refresh();
}

void PlayerOptions::NextSliderTravel() {
  step("SliderTravel");
  applyStored();
  refresh();
}

void PlayerOptions::NextTextSize() {
  step("TextSize");
  applyStored();
  refresh();
}

void PlayerOptions::ToggleCaptions() {
  SettingsStore::setInt(PrefKeys::Captions, SettingsStore::getInt(PrefKeys::Captions, 1) != 0 ? 0 : 1);
  applyStored();
  refresh();
}

namespace {
using P = PlayerOptions;
const bool registered = hs::describe<P>("PlayerOptions")
                            .field("invertText", &P::invertText)
                            .field("sliderText", &P::sliderText)
                            .field("textSizeText", &P::textSizeText)
                            .field("captionsText", &P::captionsText)
                            .op("ToggleInvertLook", &P::ToggleInvertLook)
                            .op("NextSliderTravel", &P::NextSliderTravel)
                            .op("NextTextSize", &P::NextTextSize)
                            .op("ToggleCaptions", &P::ToggleCaptions)
                            .done();
}  // namespace
