// The console's view of the player vehicle.
#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WorkView.h"

namespace hs {
namespace {

// The driving camera's view: "follow", "work" or "orbit"; none without a driving camera.
nlohmann::json cameraView() {
  DrivingCamera* camera = SceneManager::findObjectOfType<DrivingCamera>();
  if (!camera) return nullptr;
  if (DrivingCamera::orbit) return "orbit";
  return camera->view() == 1 ? "work" : "follow";
}

// The machine's declared tool; none when it declares no work view or no tool.
nlohmann::json tool(const VehicleController& v) {
  const WorkView* view = v.gameObject()->getComponent<WorkView>();
  const GameObject* t = view ? view->toolObject() : nullptr;
  return t ? nlohmann::json(t->path()) : nlohmann::json(nullptr);
}

nlohmann::json vehicle(const Console::Args&, const std::string&) {
  VehicleController* v = VehicleController::active();
  if (!v) throw std::runtime_error("no active vehicle");
  glm::vec3 p = v->transform().position();
  Rigidbody* body = v->rigidbody();
  return {{"path", v->gameObject()->path()},
          {"position", {p.x, p.y, p.z}},
          {"speed", v->speed()},
          {"kinematic", body && body->isKinematic()},
          {"controllerEnabled", v->enabled()},
          {"cameraView", cameraView()},
          {"tool", tool(*v)}};
}

const bool registered = [] {
  Console::addCommand("vehicle", "", vehicle);
  return true;
}();

}  // namespace
}  // namespace hs
