#include "app/Console.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct Command {
  std::string usage;
  Console::Handler handler;
};

std::map<std::string, Command>& commands() {
  static std::map<std::string, Command> table;
  return table;
}

std::vector<std::string> split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

void Console::addCommand(const std::string& name, const std::string& usage, Handler handler) {
  commands()[name] = {usage, std::move(handler)};
}

std::string Console::execute(const std::string& rawLine) {
  std::string line = rawLine;
  // "#" starts a comment, at the start of a line or after a blank.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      line.resize(i);
      break;
    }
  line = trim(line);
  if (line.empty()) return "";
  Args words = split(line);
  std::string name = words.front();
  words.erase(words.begin());
  std::string rest = trim(line.substr(name.size()));
  if (first_) {
    first_ = false;
    if (name != "load" && onFirstCommandNotLoad) onFirstCommandNotLoad();
  }
  nlohmann::json answer;
  if (name == "quit") {
    quit_ = true;
    answer = {{"ok", true}};
  } else if (name == "help") {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [n, c] : commands()) list.push_back(n + (c.usage.empty() ? "" : " " + c.usage));
    list.push_back("help");
    list.push_back("quit");
    answer = {{"commands", list}};
  } else if (auto it = commands().find(name); it != commands().end()) {
    try {
      answer = it->second.handler(words, rest);
    } catch (const std::exception& e) {
      answer = {{"error", e.what()}};
    }
    if (answer.is_null()) answer = {{"ok", true}};
  } else {
    answer = {{"error", "unknown command '" + name + "' (try help)"}};
  }
  return answer.dump();
}

nlohmann::json Console::parseValue(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null") return nullptr;
  if (!text.empty() && (text.front() == '[' || text.front() == '{' || text.front() == '"')) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) return j;
  }
  char* end = nullptr;
  long long asInt = std::strtoll(text.c_str(), &end, 10);
  if (!text.empty() && end && *end == '\0') return asInt;
  double asDouble = std::strtod(text.c_str(), &end);
  if (!text.empty() && end && *end == '\0' && std::isfinite(asDouble)) return asDouble;
  return text;
}

nlohmann::json Console::expandRefs(const nlohmann::json& value) {
  if (value.is_object() && value.size() == 1 && value.contains("$ref")) {
    GameObject* o = SceneManager::findByPath(value["$ref"].get<std::string>());
    return o ? describe(*o) : nlohmann::json(nullptr);
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : value) out.push_back(expandRefs(e));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = expandRefs(it.value());
    return out;
  }
  return value;
}

void Console::advanceFrames(long frames) {
  for (long i = 0; i < frames; ++i) Engine::get().tick(1.0f / 60.0f);
}

}  // namespace hs
