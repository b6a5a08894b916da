#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  // Advances the game by whole frames of 1/60 s.
  static void advanceFrames(long frames);

  // Called before the first command; the host loads the start-up scene
  // unless that command loads a scene itself.
  std::function<void()> onFirstCommandNotLoad;

private:
  bool quit_ = false;
  bool first_ = true;
};

}  // namespace hs
