// Console lines, as typed or read from a script: each line must get exactly
// one JSON answer (or none for blanks and comments), whatever its bytes.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

class FuzzMeter : public hs::Component {
public:
  int count = 0;
  float level = 0;
  unsigned char small = 0;
  std::vector<int> list;
  std::string name;
  void Show(int) {}
  void Name(std::string) {}
  void Level(float) {}
};
const bool registered = hs::describe<FuzzMeter>("FuzzMeter")
                            .field("count", &FuzzMeter::count)
                            .field("level", &FuzzMeter::level)
                            .field("small", &FuzzMeter::small)
                            .field("list", &FuzzMeter::list)
                            .field("name", &FuzzMeter::name)
                            .op("Show", &FuzzMeter::Show)
                            .op("Name", &FuzzMeter::Name)
                            .op("Level", &FuzzMeter::Level)
                            .done();

const char* const kScene = R"({"objects": [
  {"name": "Meter", "components": [{"type": "FuzzMeter"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "x"}]}]}]})";

// Long runs of the game clock are allowed (up to an hour a command) but are
// not what this target tests: a line asking for more than a few seconds is skipped.
bool longRun(const std::string& line) {
  hs::Console::Args words = hs::Console::split(line);
  if (words.size() != 2 || (words[0] != "step" && words[0] != "frames")) return false;
  double amount = std::strtod(words[1].c_str(), nullptr);
  return !(amount <= (words[0] == "step" ? 5.0 : 300.0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  hs::Scene& scene = hs::SceneManager::createScene("Desk");
  hs::DataLoader::loadSceneJson(scene, nlohmann::json::parse(kScene), "Desk.json");
  hs::Console console;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int line = 0; line < 8 && start <= text.size(); ++line) {
    size_t end = text.find('\n', start);
    std::string one = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string answer = longRun(one) ? "" : console.execute(one);
    if (!answer.empty() && nlohmann::json::parse(answer, nullptr, false).is_discarded()) __builtin_trap();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  hs::Engine::get().reset();
  hs::SettingsStore::deleteAll();
  hs::Log::clearHistory();
  return 0;
}
