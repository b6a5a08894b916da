// Scene and prefab files: the input is a scene file; its "prefabs" object, if
// any, is written out as prefab files first, so prefabs, overrides and cycles
// between them are reached. Every rejection must be a DataError; anything
// else escaping (or a crash) is a finding.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Lists and single references, the shapes whose resolution runs after the tree is built.
class FuzzHolds : public hs::Component {
public:
  std::vector<hs::Ref<hs::GameObject>> parts;
  hs::Ref<hs::GameObject> one;
  int count = 0;
  float level = 0;
};
const bool registered = hs::describe<FuzzHolds>("FuzzHolds")
                            .field("parts", &FuzzHolds::parts)
                            .field("one", &FuzzHolds::one)
                            .field("count", &FuzzHolds::count)
                            .field("level", &FuzzHolds::level)
                            .done();

bool plainName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void writePrefabs(const std::filesystem::path& dir, const nlohmann::json& doc) {
  if (!doc.is_object() || !doc.contains("prefabs") || !doc["prefabs"].is_object()) return;
  for (auto it = doc["prefabs"].begin(); it != doc["prefabs"].end(); ++it)
    if (plainName(it.key())) std::ofstream(dir / "prefabs" / (it.key() + ".json")) << it.value().dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  const auto dir = fuzzFolder("scene");
  resetFolder(dir);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary) << text;
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_discarded()) writePrefabs(dir, doc);
  hs::Assets::setDirectory(dir.string());
  hs::Scene& scene = hs::SceneManager::createScene("Fuzz");
  try {
    hs::DataLoader::loadScene(scene, "scenes/Fuzz");
    hs::Engine::get().tick(1.0f / 60.0f);
  } catch (const hs::DataError&) {}
  hs::Engine::get().reset();
  hs::Log::clearHistory();
  return 0;
}
