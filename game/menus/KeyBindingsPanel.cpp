/*
 * Builds one row with a button for each rebindable action and keeps the button texts in step with
 * the shared KeyBindings state. A tap goes through the button's event binding to Listen, which
 * asks KeyBindings to wait for a key; the panel binds nothing itself. Changes come back as a new
 * revision number, which update() compares with the one last shown.
 */
#include "game/menus/KeyBindingsPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Describe.h"
#include "engine/device/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

using hs::KeyBindings;

namespace {

// `pad` has to begin with kPadPrefix, which is cut off by its length without a check.
std::string padCaption(const std::string& pad) {
  std::string button = pad.substr(KeyBindings::kPadPrefix.size());
  for (char& c : button) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "PAD " + button;
}

}  // namespace

std::string KeyBindingsPanel::keyCaption(const std::string& action) {
  if (KeyBindings::capturing() == action) return "PRESS A KEY";
  std::string caption;
  for (const std::string& key : KeyBindings::keysOf(action)) caption += (caption.empty() ? "" : " / ") + key;
  if (std::string pad = KeyBindings::padOf(action); !pad.empty()) caption += " + " + padCaption(pad);
  return caption;
}

void KeyBindingsPanel::start() {
  if (keyTexts_.empty()) build();
}

void KeyBindingsPanel::build() {
  hs::GameObject* parent = rows ? rows.get() : gameObject();
  // One less than the current revision can't equal it, even if 0 wraps round, so the update() at
  // the end fills the empty texts instead of returning early.
  shownRevision_ = KeyBindings::revision() - 1;  // the new rows are filled in below
  const auto& actions = KeyBindings::actions();
  int perColumn = std::max(rowsPerColumn, 1);
  for (size_t i = 0; i < actions.size(); ++i) {
    const KeyBindings::Action& a = actions[i];
    float column = static_cast<float>(i / perColumn), line = static_cast<float>(i % perColumn);
    glm::vec2 anchor{0.25f + 0.5f * column, (line + 0.5f) / static_cast<float>(perColumn)};
    hs::GameObject* row = hs::UiBuild::child(parent, a.name, anchor, {0, 0}, {440, 38});
    hs::UiBuild::label(hs::UiBuild::child(row, "Label", {0.5f, 0.5f}, {-100, 0}, {230, 38}), a.label, 22)->alignment =
        "left";
    hs::GameObject* key = hs::UiBuild::child(row, "Key", {0.5f, 0.5f}, {115, 0}, {200, 34});
    auto* image = key->addComponent<hs::Image>();
    image->color = {0.14f, 0.17f, 0.22f, 1.0f};
    image->sprite = "rounded";
    hs::EventBinding listen;
    listen.target = gameObject();
    listen.targetPath = gameObject()->path();
    // Has to match the type and operation names registered at the end of the file; the argument
    // tells Listen which row was tapped.
    listen.operation = "KeyBindingsPanel.Listen";
    listen.arg = a.name;
    listen.hasArg = true;
    key->addComponent<hs::Button>()->onClick.push_back(listen);
    hs::Text* text =
        hs::UiBuild::label(hs::UiBuild::child(key, "Label", {0.5f, 0.5f}, {0, 0}, {190, 34}), "", 20, true);
    keyTexts_.emplace_back(a.name, text);
  }
  update();
}

void KeyBindingsPanel::update() {
  if (shownRevision_ == KeyBindings::revision()) return;
  shownRevision_ = KeyBindings::revision();
  for (auto& [action, text] : keyTexts_)
    if (text) text->text = keyCaption(action);
}

// Leaving the list stops waiting for a key.
void KeyBindingsPanel::onDisable() {
  if (!KeyBindings::capturing().empty()) KeyBindings::captureFor("");
}

// A second tap on the key that is waiting gives up waiting.
void KeyBindingsPanel::Listen(std::string action) {
  KeyBindings::captureFor(KeyBindings::capturing() == action ? "" : action);
}

void KeyBindingsPanel::ResetToDefaults() {
  // Waiting ends first, so that a key pressed afterwards is not bound over the restored defaults.
  KeyBindings::captureFor("");
  KeyBindings::resetToDefaults();
}

namespace {
using P = KeyBindingsPanel;
const bool registered = hs::describe<P>("KeyBindingsPanel")
                            .field("rows", &P::rows)
                            .field("rowsPerColumn", &P::rowsPerColumn)
                            .op("Listen", &P::Listen)
                            .op("ResetToDefaults", &P::ResetToDefaults)
                            .done();
}  // namespace
