#include "engine/services/RemoteConfig.h"

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/net/HttpDownload.h"
#include "engine/net/UrlForLog.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace hs {
namespace {

using nlohmann::json;

struct State {
  bool started = false;
  json values = json::object();
  json overrides = json::object();
  std::string source = "defaults";
  std::string error;
  std::shared_ptr<HttpDownload> download;
  int hook = 0;
};

// Never destroyed: a fetch still running at exit must not outlive the download pump.
State& state() {
  static State* s = new State;
  return *s;
}

// Only flat objects of plain values are switches; anything else is a bad answer.
bool parseValues(const std::string& text, json& out, std::string& why) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    why = "not a JSON object";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.value().is_structured()) {
      why = "value of " + it.key() + " is not a plain value";
      return false;
    }
  out = std::move(doc);
  return true;
}

// The cache goes through the data folder, which refuses names and links that
// lead out of it.
void readCache() {
  if (!DataFolder::exists(RemoteConfig::kCacheFile)) return;
  std::optional<std::string> text = DataFolder::read(RemoteConfig::kCacheFile);
  if (!text) return;
  json values;
  std::string why;
  if (!parseValues(*text, values, why)) {
    Log::error("Remote config cache ignored: " + why);
    return;
  }
  state().values = std::move(values);
  state().source = "cache";
}

// The data folder's safe writer: a fresh temporary file of its own (never one
// planted under a guessable name), synced, then renamed over the cache.
void writeCache(const json& values) {
  if (RemoteConfig::cachePath().empty()) return;
  if (!DataFolder::write(RemoteConfig::kCacheFile, values.dump(2) + "\n"))
    Log::error("Remote config cache could not be written");
}

// A configured address without a scheme names a file among the game's assets,
// so a development run reads its switches from this machine.
std::string addressOf(const std::string& configured) {
  if (configured.empty() || configured.find("://") != std::string::npos || configured.rfind("file:", 0) == 0)
    return configured;
  return "file://" + Assets::directory() + "/" + configured;
}

void ensureHook() {
  if (!state().hook) state().hook = Engine::get().addHook(Engine::Phase::BeforeUpdate, [] { RemoteConfig::poll(); });
}

}  // namespace

std::string RemoteConfig::cachePath() {
  const std::string& folder = Application::dataFolder();
  return folder.empty() ? "" : folder + "/" + kCacheFile;
}

void RemoteConfig::start() {
  if (state().started) return;
  state().started = true;
  readCache();
  std::string url = addressOf(Config::getString("remote_config.url", ""));
  if (!url.empty()) fetch(url);
}

void RemoteConfig::fetch(const std::string& url) {
  ensureHook();
  HttpOptions options;
  options.timeoutSeconds = Config::getNumber("remote_config.timeout", 10.0);
  options.maxBytes = 64 * 1024;
  if (state().download) state().download->cancel();
  state().download = HttpDownload::start(url, options);
  Log::info("Remote config: fetching " + urlForLog(url));
}

bool RemoteConfig::fetching() { return state().download != nullptr; }

void RemoteConfig::poll() {
  auto& st = state();
  if (!st.download) return;
  HttpDownloads::poll();
  if (!st.download->isDone()) return;
  auto d = std::move(st.download);
  st.download = nullptr;
  json values;
  std::string why;
  if (d->state() == HttpDownload::State::Failed) why = d->error();
  else if (parseValues(d->body(), values, why)) {
    st.values = values;
    st.source = "fetched";
    st.error.clear();
    writeCache(values);
    Log::info("Remote config: updated");
    return;
  }
  st.error = why;
  Log::error("Remote config not updated (" + why + "); keeping the " + st.source);
}

bool RemoteConfig::has(const std::string& key) { return values().contains(key); }

bool RemoteConfig::getBool(const std::string& key, bool fallback) {
  json v = values();
  if (!v.contains(key)) return fallback;
  const json& x = v[key];
  if (x.is_boolean()) return x.get<bool>();
  if (x.is_number()) return x.get<double>() != 0.0;
  return fallback;
}

json RemoteConfig::values() {
  poll();
  json merged = state().values;
  for (auto it = state().overrides.begin(); it != state().overrides.end(); ++it) merged[it.key()] = it.value();
  return merged;
}

const std::string& RemoteConfig::source() { return state().source; }
const std::string& RemoteConfig::lastError() { return state().error; }

void RemoteConfig::setOverride(const std::string& key, const json& value) { state().overrides[key] = value; }
void RemoteConfig::clearOverride(const std::string& key) { state().overrides.erase(key); }
void RemoteConfig::clearOverrides() { state().overrides = json::object(); }

void RemoteConfig::reset() {
  int hook = state().hook;
  if (state().download) state().download->cancel();
  state() = State{};
  state().hook = hook;
}

}  // namespace hs
