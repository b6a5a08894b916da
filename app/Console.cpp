/*
 * Turns a typed line into a JSON answer: execute cuts the comment, splits off the command name and
 * passes the remaining words and the raw text to a handler from one table shared by the whole
 * process. Handlers report failure by throwing, which execute turns into an error answer. The quit
 * and first-command flags belong to each Console instance, while the static helpers for splitting,
 * reading values and expanding references keep no state.
 */
#include "app/Console.h"

#include <cerrno>
#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

struct Command {
  std::string usage;
  Console::Handler handler;
};

// Built on first use, so registrations made while other files initialize their globals find a
// ready map in whatever order those files run. The map is sorted, which also puts the commands
// that help lists in order.
std::map<std::string, Command>& commands() {
  static std::map<std::string, Command> table;
  return table;
}

// The one definition of a blank, shared by the trim and the split: any other
// byte (a vertical tab, a form feed) is part of a word.
// Values typed at the console are small; deeper ones are refused before
// anything walks them recursively.
constexpr size_t kMaxValueDepth = 64;

constexpr const char* kBlanks = " \t\r\n";

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(kBlanks);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(kBlanks);
  return s.substr(a, b - a + 1);
}

}  // namespace

// A name registered twice keeps the later handler. quit and help are matched before the table, so
// handlers under those names are not reached.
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
  // The line is already trimmed, so the name starts at offset 0 and its length is where the rest
  // begins.
  std::string rest = trim(line.substr(name.size()));
  if (first_) {
    // Cleared before the callback, so a callback that executes a line itself does not fire again.
    // Blank and comment lines have returned by now and do not count as the first command.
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
  // Bytes that are not UTF-8 (echoed from the line) are replaced, never thrown.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Console::Args Console::split(const std::string& text) {
  Args words;
  // After the last word b is npos, and a search from npos finds nothing, which ends the loop.
  for (size_t a = text.find_first_not_of(kBlanks); a != std::string::npos; a = text.find_first_not_of(kBlanks, a)) {
    size_t b = text.find_first_of(kBlanks, a);
    words.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
    a = b;
  }
  return words;
}

// Hops from word to word in the raw text: for "/Car A.b  x y" and a count of 2, at goes 0, 5, 10
// and the result is "x y". Too few words give an empty string.
std::string Console::afterWords(const std::string& text, size_t count) {
  size_t at = text.find_first_not_of(kBlanks);
  for (size_t i = 0; i < count && at != std::string::npos; ++i)
    at = text.find_first_not_of(kBlanks, text.find_first_of(kBlanks, at));
  return at == std::string::npos ? "" : trim(text.substr(at));
}

// Malformed JSON is not an error: it falls through the number attempts and comes back as plain
// text, as "12abc" does.
nlohmann::json Console::parseValue(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null") return nullptr;
  if (!text.empty() && (text.front() == '[' || text.front() == '{' || text.front() == '"')) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded() && jsonDeeperThan(j, kMaxValueDepth)) throw std::invalid_argument("value nested too deeply");
    if (!j.is_discarded()) return j;
  }
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
  errno = 0;
  long long asInt = std::strtoll(text.c_str(), &end, 10);
  // Beyond long long it is read as a double, which no integer field accepts.
  if (!text.empty() && end && *end == '\0' && errno != ERANGE) return asInt;
  double asDouble = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan" and overflows to infinity; those words stay strings.
  if (!text.empty() && end && *end == '\0' && std::isfinite(asDouble)) return asDouble;
  return text;
}

// A described object is not expanded again, so references that form a circle cannot recurse
// forever. A path without an object becomes null.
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
