#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Describe.h"

namespace hs {

class GameObject;

// The game's console: one command per line, one JSON object per answer.
// Commands live in a name → handler table that other parts of the app extend.
class Console {
public:
  using Args = std::vector<std::string>;
  // `rest` is the unsplit text after the command name (values with spaces).
  using Handler = std::function<nlohmann::json(const Args& args, const std::string& rest)>;

  static void addCommand(const std::string& name, const std::string& usage, Handler handler);

  // Runs one line; blank lines and "#" comments answer nothing (empty string).
  std::string execute(const std::string& line);
  bool quitRequested() const { return quit_; }

  // What `get` prints for an object.
  static nlohmann::json describe(const GameObject& object);
  // Replaces {"$ref": path} inside a value by the described object.
  static nlohmann::json expandRefs(const nlohmann::json& value);
  // A console word as a value: numbers, true/false, JSON arrays/objects, else a string.
  static nlohmann::json parseValue(const std::string& text);
  // The words of a line, split at blanks (space, tab, CR, LF).
  static Args split(const std::string& text);
  // What follows the first `count` words of `text` (blanks inside kept).
  static std::string afterWords(const std::string& text, size_t count);
  // A word as a number of type T; an error when it is not one or T cannot hold it.
  template <class T>
  static T number(const std::string& word);
  // Advances the game by whole frames of 1/60 s.
  static void advanceFrames(long frames);
  // The most game time one command (or a screenshot run) plays: a longer run
  // would hold the console, and the window, for minutes with no way out.
  static constexpr int kMaxRunSeconds = 3600;
  static constexpr long kFramesPerSecond = 60;

  // Called before the first command; the host loads the start-up scene
  // unless that command loads a scene itself.
  std::function<void()> onFirstCommandNotLoad;

private:
  bool quit_ = false;
  bool first_ = true;
};

template <class T>
T Console::number(const std::string& word) {
  nlohmann::json value = parseValue(word);
  if (!value.is_number()) throw std::invalid_argument("not a number: " + word);
  return numberFromJson<T>(value);
}

}  // namespace hs
