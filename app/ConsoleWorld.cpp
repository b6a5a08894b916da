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

std::string only(const Console::Args& args, const char* usage) {
  if (args.size() != 1) throw std::runtime_error(std::string("usage: ") + usage);
  return args[0];
}

json load(const Console::Args& args, const std::string&) {
  std::string name = only(args, "load SCENE");
  if (!SceneManager::loadScene(name)) throw std::runtime_error("scene " + name + " could not be loaded");
  return nullptr;
}

json step(const Console::Args& args, const std::string&) {
  double seconds = std::stod(only(args, "step SECONDS"));
  if (!(seconds >= 0) || seconds > 24 * 3600) throw std::runtime_error("seconds out of range");
  Console::advanceFrames(std::lround(seconds * 60.0));
  return {{"time", Time::time()}};
}

json frames(const Console::Args& args, const std::string&) {
  long n = std::stol(only(args, "frames N"));
  if (n < 0 || n > 24 * 3600 * 60) throw std::runtime_error("frame count out of range");
  Console::advanceFrames(n);
  return {{"time", Time::time()}};
}

json scene(const Console::Args&, const std::string&) {
  json loaded = json::array();
  for (Scene* s : SceneManager::loadedScenes()) loaded.push_back(s->name);
  Scene* active = SceneManager::activeScene();
  return {{"active", active ? json(active->name) : json(nullptr)}, {"loaded", loaded}};
}

json pref(const Console::Args& args, const std::string&) {
  std::string key = only(args, "pref KEY");
  auto type = SettingsStore::typeOf(key);
  if (!type) return {{"key", key}, {"absent", true}};
  switch (*type) {
    case SettingsStore::Type::Int: return {{"key", key}, {"type", "int"}, {"value", SettingsStore::getInt(key)}};
    case SettingsStore::Type::Float: return {{"key", key}, {"type", "float"}, {"value", SettingsStore::getFloat(key)}};
    case SettingsStore::Type::String:
      return {{"key", key}, {"type", "string"}, {"value", SettingsStore::getString(key)}};
  }
  return nullptr;
}

json setpref(const Console::Args& args, const std::string& rest) {
  if (args.size() < 3) throw std::runtime_error("usage: setpref int|float|string KEY VALUE");
  const std::string& type = args[0];
  const std::string& key = args[1];
  if (type == "int") SettingsStore::setInt(key, std::stoi(args[2]));
  else if (type == "float") SettingsStore::setFloat(key, std::stof(args[2]));
  else if (type == "string") SettingsStore::setString(key, rest.substr(rest.find(key) + key.size() + 1));
  else throw std::runtime_error("type must be int, float or string");
  return nullptr;
}

json log(const Console::Args&, const std::string&) {
  json lines = json::array();
  for (const LogLine& l : Log::drain())
    lines.push_back({{"level", l.level == LogLevel::Error ? "error" : "info"}, {"text", l.text}});
  return {{"lines", lines}};
}

const bool registered = [] {
  Console::addCommand("load", "SCENE", load);
  Console::addCommand("step", "SECONDS", step);
  Console::addCommand("frames", "N", frames);
  Console::addCommand("key", "NAME", [](const Console::Args& a, const std::string&) {
    Input::tapKey(only(a, "key NAME"));
    return json(nullptr);
  });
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
