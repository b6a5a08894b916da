/*
 * Keeps one process-wide set of named values, filled by load and changed one by one by set and
 * setJson. Getters return the fallback when the key is missing; the number and boolean getters
 * also do so when the type differs.
 */
#include "engine/platform/Config.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Assets.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct State {
  std::string name;
  Json values = Json::object();
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool Config::load(const std::string& configName) {
  // The name changes even when the load then fails.
  state().name = configName;
  try {
    const Json& doc = Assets::read("config/" + configName);
    if (!doc.is_object()) throw DataError("config/" + configName, "", "a configuration is an object of values");
    // Merges over the values already held: keys absent from the file survive until clear.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (it.key() != "comment") state().values[it.key()] = it.value();
    return true;
  } catch (const DataError& e) {
    Log::error(e.what());
    return false;
  }
}

const std::string& Config::name() { return state().name; }

void Config::set(const std::string& key, const std::string& value) {
  Json parsed = Json::parse(value, nullptr, false);
  // "8" becomes a number and "true" a boolean, while "hello" (not JSON) and "[1]" (an array) stay
  // text.
  setJson(key, parsed.is_discarded() || parsed.is_object() || parsed.is_array() ? Json(value) : parsed);
}

void Config::setJson(const std::string& key, const Json& value) { state().values[key] = value; }

bool Config::has(const std::string& key) { return state().values.contains(key); }

std::string Config::getString(const std::string& key, const std::string& fallback) {
  // Indexing a const Json with a missing key is undefined, so the getters check contains first.
  const Json& v = state().values;
  if (!v.contains(key)) return fallback;
  return v[key].is_string() ? v[key].get<std::string>() : v[key].dump();
}

double Config::getNumber(const std::string& key, double fallback) {
  const Json& v = state().values;
  return v.contains(key) && v[key].is_number() ? v[key].get<double>() : fallback;
}

bool Config::getBool(const std::string& key, bool fallback) {
  const Json& v = state().values;
  return v.contains(key) && v[key].is_boolean() ? v[key].get<bool>() : fallback;
}

Json Config::all() { return state().values; }

void Config::clear() { state() = State{}; }

}  // namespace hs
