/*
 * Turns a probe's physics callbacks into text lines in one list shared by all probes, so a test
 * can read back what was reported and in what order.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Describe.h"

namespace hs::test {
namespace {

// Runs during static initialisation, before any test, so scene data can already name the type.
const bool registered = describe<PhysicsProbe>("PhysicsProbe").field("label", &PhysicsProbe::label).done();

void log(const PhysicsProbe& p, const char* event, const GameObject* other) {
  probeLog().push_back(p.label + "." + event + "(" + (other ? other->name : std::string("?")) + ")");
}

}  // namespace

std::vector<std::string>& probeLog() {
  static std::vector<std::string> entries;
  return entries;
}

void PhysicsProbe::onTriggerEnter(Collider& other) { log(*this, "enter", other.gameObject()); }
void PhysicsProbe::onTriggerStay(Collider& other) { log(*this, "stay", other.gameObject()); }
void PhysicsProbe::onTriggerExit(Collider& other) { log(*this, "exit", other.gameObject()); }
void PhysicsProbe::onCollisionEnter(const Collision& c) {
  // Kept whole, because the log line names only the other object.
  last = c;
  log(*this, "collision", c.collider->gameObject());
}

}  // namespace hs::test
