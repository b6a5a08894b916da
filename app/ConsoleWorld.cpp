// Console commands for time, scenes, input, settings, configuration and the log.
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace hs {
namespace {

using nlohmann::json;

// Handlers that take exactly one word go through here: none, or more than one, is refused with the
// usage text, so callers need not check the count.
std::string only(const Console::Args& args, const char* usage) {
  if (args.size() != 1) throw std::runtime_error(std::string("usage: ") + usage);
  return args[0];
}

// A null answer stands for success; a scene that fails to load becomes an exception that names it.
json load(const Console::Args& args, const std::string&) {
  std::string name = only(args, "load SCENE");
  if (!SceneManager::loadScene(name)) throw std::runtime_error("scene " + name + " could not be loaded");
  return nullptr;
}

json step(const Console::Args& args, const std::string&) {
  double seconds = Console::number<double>(only(args, "step SECONDS"));
  // Written as !(seconds >= 0) because NaN fails every comparison: a plain seconds < 0 would let
  // it through to lround.
  if (!(seconds >= 0) || seconds > Console::kMaxRunSeconds)
    throw std::runtime_error("seconds must be from 0 to " + std::to_string(Console::kMaxRunSeconds));
  // Rounds to the nearest whole frame. At a rate of 60, for example, 0.02 s is 1.2 frames and
  // plays 1, while 0.005 s is 0.3 and plays none.
  Console::advanceFrames(std::lround(seconds * Console::kFramesPerSecond));
  // The doubled braces build an object with one member; a single pair would give a two-element
  // array.
  return {{"time", Time::time()}};
}

json frames(const Console::Args& args, const std::string&) {
  // Derived from the constants that bound `step`, so both commands allow the same longest run.
  constexpr long kMaxFrames = Console::kMaxRunSeconds * Console::kFramesPerSecond;
  long n = Console::number<long>(only(args, "frames N"));
  if (n < 0 || n > kMaxFrames)
    throw std::runtime_error("frames must be from 0 to " + std::to_string(kMaxFrames) + " (" +
                             std::to_string(Console::kMaxRunSeconds) + " s)");
  Console::advanceFrames(n);
  return {{"time", Time::time()}};
}

json scene(const Console::Args&, const std::string&) {
  json loaded = json::array();
  for (Scene* s : SceneManager::loadedScenes()) loaded.push_back(s->name);
  Scene* active = SceneManager::activeScene();
  // There may be no active scene, which is answered as null. Both arms are wrapped in json to give
  // the conditional one type.
  return {{"active", active ? json(active->name) : json(nullptr)}, {"loaded", loaded}};
}

json pref(const Console::Args& args, const std::string&) {
  std::string key = only(args, "pref KEY");
  // The stored type is looked up first, so that the matching getter is used and a key that was
  // never set answers "absent" instead of some default value.
  auto type = SettingsStore::typeOf(key);
  if (!type) return {{"key", key}, {"absent", true}};
  switch (*type) {
    case SettingsStore::Type::Int:
      return {{"key", key}, {"type", "int"}, {"value", SettingsStore::getInt(key)}};
    case SettingsStore::Type::Float:
      return {{"key", key}, {"type", "float"}, {"value", SettingsStore::getFloat(key)}};
    case SettingsStore::Type::String:
      return {{"key", key}, {"type", "string"}, {"value", SettingsStore::getString(key)}};
  }
  // Reached only by a type value outside the three cases above.
  return nullptr;
}

json setpref(const Console::Args& args, const std::string& rest) {
  // Only a lower bound, since a string value may run over several words; numbers get their exact
  // count checked below. `setpref string title Big Dig` has four words, passes both checks and
  // stores "Big Dig".
  if (args.size() < 3) throw std::runtime_error("usage: setpref int|float|string KEY VALUE");
  const std::string& type = args[0];
  const std::string& key = args[1];
  if ((type == "int" || type == "float") && args.size() != 3)
    throw std::runtime_error("usage: setpref " + type + " KEY VALUE");
  // The setters' result is kept until after the type is chosen, so one check below serves all
  // three types.
  bool saved = false;
  if (type == "int") saved = SettingsStore::setInt(key, Console::number<int>(args[2]));
  else if (type == "float") saved = SettingsStore::setFloat(key, Console::number<float>(args[2]));
  // The value is the rest of the line after the key word, blanks inside kept.
  else if (type == "string") saved = SettingsStore::setString(key, Console::afterWords(rest, 2));
  else throw std::runtime_error("type must be int, float or string");
  // The run keeps the value; the answer must not claim it is saved.
  if (!saved) throw std::runtime_error(key + " is set for this run but not saved: the settings file cannot be written");
  return nullptr;
}

json log(const Console::Args&, const std::string&) {
  json lines = json::array();
  // Any level other than Error is answered as "info".
  for (const LogLine& l : Log::drain())
    lines.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
  return {{"lines", lines}};
}

// Initializing this constant is what registers the commands, so no other code has to call in here.
// It runs with the program's static initialization, so addCommand must work before main starts and
// must not rely on other files' statics being ready.
const bool registered = [] {
  Console::addCommand("load", "SCENE", load);
  Console::addCommand("step", "SECONDS", step);
  Console::addCommand("frames", "N", frames);
  Console::addCommand("key", "NAME", [](const Console::Args& a, const std::string&) {
    Input::tapKey(only(a, "key NAME"));
    return json(nullptr);
  });
  // Only presses the key; a script that wants it up again must send `release` with the same name.
  Console::addCommand("hold", "NAME", [](const Console::Args& a, const std::string&) {
    Input::pressKey(only(a, "hold NAME"));
    return json(nullptr);
  });
  Console::addCommand("release", "NAME", [](const Console::Args& a, const std::string&) {
    Input::releaseKey(only(a, "release NAME"));
    return json(nullptr);
  });
  Console::addCommand("scene", "", scene);
  Console::addCommand("timescale", "", [](const Console::Args&, const std::string&) {
    return json{{"timescale", Time::timeScale()}};
  });
  Console::addCommand("pref", "KEY", pref);
  Console::addCommand("setpref", "int|float|string KEY VALUE", setpref);
  Console::addCommand("config", "", [](const Console::Args&, const std::string&) {
    return json{{"name", Config::name()}, {"values", Config::all()}};
  });
  Console::addCommand("log", "", log);
  return true;
}();

}  // namespace
}  // namespace hs
