#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, removed again afterwards.
class TempStore {
public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "hs-settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    hs::Log::setEcho(false);
    hs::SettingsStore::open((dir_ / "settings.db").string());
  }
  ~TempStore() {
    hs::SettingsStore::close();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

private:
  fs::path dir_;
};

// Screens read settings every frame, so a cached read must stay cheap.
void BM_GetIntCached(benchmark::State& state) {
  TempStore store;
  if (!hs::SettingsStore::isOpen()) state.SkipWithError("store file did not open");
  for (int i = 0; i < 100; ++i) hs::SettingsStore::setInt("Vehicle" + std::to_string(i) + "Status", i);
  const std::string key = "Vehicle42Status";
  for (auto _ : state) benchmark::DoNotOptimize(hs::SettingsStore::getInt(key));
}
BENCHMARK(BM_GetIntCached);

// Every set is a committed transaction; this is what paying out cash costs.
void BM_SetIntToFile(benchmark::State& state) {
  TempStore store;
  if (!hs::SettingsStore::isOpen()) state.SkipWithError("store file did not open");
  const std::string key = "Cash";
  int value = 0;
  for (auto _ : state) hs::SettingsStore::setInt(key, ++value);
}
BENCHMARK(BM_SetIntToFile);

}  // namespace
