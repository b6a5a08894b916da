// The console's `onscreen PATH`: where an object shows on the screen through
// the main camera, and which control, if any, is drawn over it there. A
// widget answers its rectangle ("rect": x, y, width, height in pixels), its
// centre, whether it lies wholly on the screen, and what other control is
// drawn over its centre.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Console.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/SceneView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace hs {
namespace {

nlohmann::json widget(GameObject& object, const RectTransform& rt) {
  glm::vec2 screen = Application::screenSize();
  Rect r = UiLayout::screenRect(rt, screen);
  glm::vec2 centre = r.center();
  bool inView = r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f;
  nlohmann::json answer = {{"path", object.path()},
                           {"screen", {centre.x, centre.y}},
                           {"inView", inView},
                           {"coveredBy", nullptr},
                           {"rect", {r.x, r.y, r.width, r.height}}};
  GameObject* cover = UiLayout::drawnOver(centre, screen);
  if (cover && cover != &object && !cover->isChildOf(&object)) answer["coveredBy"] = cover->path();
  return answer;
}

nlohmann::json onscreen(const Console::Args& args, const std::string&) {
  if (args.size() != 1) throw std::runtime_error("usage: onscreen PATH");
  GameObject* object = SceneManager::findByPath(args[0]);
  if (!object) throw std::runtime_error("no object at " + args[0]);
  if (const RectTransform* rt = object->getComponent<RectTransform>(); rt && UiLayout::canvasOf(*object))
    return widget(*object, *rt);
  const Camera* camera = Camera::main();
  if (!camera) throw std::runtime_error("no camera draws the screen");
  glm::vec2 screen = Application::screenSize();
  std::optional<glm::vec2> at =
      SceneView::fromCamera(*camera, screen.x / screen.y).screenPoint(object->transform().position(), screen);
  nlohmann::json answer = {{"path", object->path()}, {"screen", nullptr}, {"inView", false}, {"coveredBy", nullptr}};
  if (!at) return answer;  // behind the camera
  answer["screen"] = {at->x, at->y};
  answer["inView"] = at->x >= 0.0f && at->x < screen.x && at->y >= 0.0f && at->y < screen.y;
  if (GameObject* cover = answer["inView"] ? UiLayout::drawnOver(*at, screen) : nullptr)
    answer["coveredBy"] = cover->path();
  return answer;
}

const bool registered = [] {
  Console::addCommand("onscreen", "PATH", onscreen);
  return true;
}();

}  // namespace
}  // namespace hs
