#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/Captions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace hs::test {

// A clean engine for each test: no scenes, time at 0, an in-memory store.
class EngineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Log::setEcho(false);
    Engine::get().reset();
    Time::reset();
    Input::reset();
    SettingsStore::close();
    SettingsStore::deleteAll();
    Log::clearHistory();
    Captions::reset();
    Captions::enabled = true;
  }
  void TearDown() override {
    Engine::get().reset();
    Time::reset();
    SettingsStore::deleteAll();
  }

  // Builds an inline scene ({"objects": [...]}) as the active scene.
  Scene& loadJson(const std::string& sceneName, const nlohmann::json& doc) {
    Scene& scene = SceneManager::createScene(sceneName);
    DataLoader::loadSceneJson(scene, doc, sceneName + ".json");
    return scene;
  }

  static void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Engine::get().tick(dt);
  }
  // Advances `seconds` in 1/60 s frames.
  static void step(double seconds) {
    int n = static_cast<int>(seconds * 60.0 + 0.5);
    frames(n);
  }
  static GameObject* at(const std::string& path) { return SceneManager::findByPath(path); }
};

}  // namespace hs::test
