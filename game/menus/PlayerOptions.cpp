/*
 * Four settings share one table of options, so stepping, storing, applying and captioning a choice
 * all go through the same code. A button handler calls next, which works out the current choice,
 * stores the following one, pushes all four choices into the engine's static settings through
 * applyStored and rewrites the captions. Stored values are small choice indexes, and choiceOf is
 * the one place that turns a bad one into a usable index.
 */
#include "game/menus/PlayerOptions.h"

#include <array>
#include <vector>

#include "engine/audio/Captions.h"
#include "engine/core/Describe.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ControlOptions.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/state/PrefKeys.h"

using hs::SettingsStore;

namespace {

// One option: where it is kept, what its button says, its choices in stored
// order, the one taken when nothing (or a value outside them) is stored, and
// the text that shows it.
struct Option {
  const char* key;
  const char* caption;
  std::vector<const char*> names;
  int fallback;
  hs::Ref<hs::Text> PlayerOptions::*text;
};

// These values index the table in options(), so both must stay in the same order.
enum Which { kInvert, kTravel, kTextSize, kCaptions };

const std::array<Option, 4>& options() {
  static const std::array<Option, 4> table{{
      {PrefKeys::InvertLook, "INVERT LOOK", {"OFF", "ON"}, 0, &PlayerOptions::invertText},
      {"SliderTravel", "SLIDER SPEED", {"100%", "60%", "30%"}, 0, &PlayerOptions::sliderText},
      {"TextSize", "TEXT", {"NORMAL", "LARGE", "LARGEST"}, 0, &PlayerOptions::textSizeText},
      {PrefKeys::Captions, "CAPTIONS", {"OFF", "ON"}, 1, &PlayerOptions::captionsText},
  }};
  return table;
}

// Both arrays run parallel to the names in the table: choice 1 of the slider speed reads "60%" and
// yields 0.6.
constexpr std::array<float, 3> kSliderTravel{1.0f, 0.6f, 0.3f};
constexpr std::array<float, 3> kTextScale{1.0f, 1.15f, 1.3f};

// A stored value outside the choices counts as the fallback (so captions stay
// on for any value but 0, and the look turns the other way only for 1).
int choiceOf(int which) {
  const Option& o = options()[which];
  int choice = SettingsStore::getInt(o.key, o.fallback);
  return choice >= 0 && choice < static_cast<int>(o.names.size()) ? choice : o.fallback;
}

}  // namespace

// Callers may pass any number; one outside 0 to 2 yields entry 0, full travel, instead of reading
// past the array.
float PlayerOptions::sliderTravelOf(int choice) { return kSliderTravel[choice >= 0 && choice < 3 ? choice : 0]; }

float PlayerOptions::textScaleOf(int choice) { return kTextScale[choice >= 0 && choice < 3 ? choice : 0]; }

void PlayerOptions::applyStored() {
  hs::DrivingCamera::invertLook = choiceOf(kInvert) == 1;
  hs::ControlOptions::sliderTravel = sliderTravelOf(choiceOf(kTravel));
  hs::ControlOptions::textScale = textScaleOf(choiceOf(kTextSize));
  hs::Captions::enabled = choiceOf(kCaptions) == 1;
}

// Only the captions are written here; the engine settings are left to applyStored.
void PlayerOptions::start() { refresh(); }

void PlayerOptions::refresh() {
  for (size_t i = 0; i < options().size(); ++i) {
    const Option& o = options()[i];
    // The table holds a pointer to member, so the loop reaches each text of this object without
    // naming it; an unset text is skipped.
    if (hs::Text* text = (this->*o.text).get())
      text->text = std::string(o.caption) + ": " + o.names[choiceOf(static_cast<int>(i))];
  }
}

void PlayerOptions::next(int which) {
  const Option& o = options()[which];
  // The step starts from the checked choice and wraps at the end. Slider speed goes 0, 1, 2, 0; a
  // stored 7 for captions counts as 1, so the next press stores 0, OFF. Storing must come before
  // the two calls below, since both read the store again.
  SettingsStore::setInt(o.key, (choiceOf(which) + 1) % static_cast<int>(o.names.size()));
  applyStored();
  refresh();
}

void PlayerOptions::ToggleInvertLook() { next(kInvert); }
void PlayerOptions::NextSliderTravel() { next(kTravel); }
void PlayerOptions::NextTextSize() { next(kTextSize); }
void PlayerOptions::ToggleCaptions() { next(kCaptions); }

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
