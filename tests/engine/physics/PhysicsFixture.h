/*
 * Gives physics tests a way to write scenes as data and to advance time in exact steps. The static
 * helpers build JSON pieces that nest into objects, scene() loads them, and steps() runs the
 * engine before a test looks at the outcome. The probe log outlives a single test, so SetUp
 * empties it to keep one test's reports out of the next.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {

// Every report a PhysicsProbe hears, as "label.event(other)".
std::vector<std::string>& probeLog();

// Records the trigger and collision reports its object hears.
class PhysicsProbe : public Component {
public:
  std::string label;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(const Collision& c) override;
  // Only the latest collision is held; each new one overwrites it.
  Collision last;
};

// An engine whose frames are exactly one physics step long.
class PhysicsFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    probeLog().clear();
  }

public:
  static void steps(int n) { frames(n, Time::fixedDeltaTime); }

  // Scene pieces, as data files write them.
  static nlohmann::json box(glm::vec3 size, bool trigger = false) {
    return {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}};
  }
  static nlohmann::json body(float mass = 1.0f, bool kinematic = false) {
    return {{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", kinematic}};
  }
  static nlohmann::json probe(const std::string& label) { return {{"type", "PhysicsProbe"}, {"label", label}}; }
  static nlohmann::json object(const std::string& name, glm::vec3 position, nlohmann::json components,
                               nlohmann::json children = nlohmann::json::array()) {
    // An empty {} passed for components arrives as null, so it is replaced by an empty array and
    // the key holds a list either way.
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"components", components.is_null() ? nlohmann::json::array() : std::move(components)},
            {"children", std::move(children)}};
  }
  // The slab is 1 m thick and centred at y = -0.5, so its top lies at y = 0.
  static nlohmann::json ground() { return object("Ground", {0, -0.5f, 0}, {box({40, 1, 40})}); }

protected:
  void scene(nlohmann::json objects) { loadJson("Physics", {{"objects", std::move(objects)}}); }
};

}  // namespace hs::test
