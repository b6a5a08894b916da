// The console's view of the player vehicle.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace hs {
namespace {

nlohmann::json vehicle(const Console::Args&, const std::string&) {
  VehicleController* v = VehicleController::active();
  if (!v) throw std::runtime_error("no active vehicle");
  glm::vec3 p = v->transform().position();
  Rigidbody* body = v->rigidbody();
  return {{"path", v->gameObject()->path()},
          {"position", {p.x, p.y, p.z}},
          {"speed", v->speed()},
          {"kinematic", body && body->isKinematic()},
          {"controllerEnabled", v->enabled()}};
}

const bool registered = [] {
  Console::addCommand("vehicle", "", vehicle);
  return true;
}();

}  // namespace
}  // namespace hs
