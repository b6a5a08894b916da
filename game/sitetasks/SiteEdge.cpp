/*
 * Builds a level's rectangular border out of one prefab when the component awakes. The child whose
 * name equals `look` is switched on and its siblings off, and layOut then works on that child
 * alone. It copies the child's Side, puts the copies and the original on the four edges, and has
 * stretch fit each to its edge. A missing look or Side is reported as a level defect and no side
 * is laid out.
 */
#include "game/sitetasks/SiteEdge.h"

#include <array>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Describe.h"
#include "engine/data/DataLoader.h"
#include "engine/physics/BoxCollider.h"
#include "game/mission/SiteRules.h"

namespace {
using E = SiteEdge;
const bool registered =
    hs::describe<E>("SiteEdge").field("width", &E::width).field("depth", &E::depth).field("look", &E::look).done();

// Every mesh and box collider of the side spans its length (its local x).
void stretch(hs::GameObject& o, float length) {
  // Only x changes, so the other two measures stay as the prefab has them.
  if (auto* mesh = o.getComponent<hs::MeshRenderer>()) mesh->size.x = length;
  if (auto* box = o.getComponent<hs::BoxCollider>()) box->setSize({length, box->size().y, box->size().z});
  for (const auto& child : o.children()) stretch(*child, length);
}

}  // namespace

void SiteEdge::awake() {
  hs::GameObject* shown = nullptr;
  for (const auto& child : gameObject()->children()) {
    bool mine = child->name == look;
    child->setActive(mine);
    if (mine) shown = child.get();
  }
  if (!shown) return site::levelDefect(*this, "no look \"" + look + "\" in the site edge");
  layOut(*shown);
}

void SiteEdge::layOut(hs::GameObject& group) {
  hs::GameObject* side = group.find("Side");
  if (!side) return site::levelDefect(*this, "the look \"" + look + "\" has no Side");
  struct Place {
    const char* name;
    glm::vec3 position;
    float yaw, length;
  };
  // North and south run the whole width and close the corners.
  const std::array<Place, 4> places = {{{"North", {0, 0, depth / 2}, 0, width},
                                        {"South", {0, 0, -depth / 2}, 180, width},
                                        {"East", {width / 2, 0, 0}, 90, depth},
                                        {"West", {-width / 2, 0, 0}, 270, depth}}};
  // The last place takes the original Side, so four places need three copies and no spare is left
  // over. With width 100 and depth 60, East sits at x = 50, turned 90 degrees so that its local x
  // runs along z, and is 60 long.
  for (size_t i = 0; i < places.size(); ++i) {
    hs::GameObject* o = i + 1 < places.size() ? hs::instantiate(*side, &group) : side;
    if (!o) continue;
    o->name = places[i].name;
    o->transform().localPosition = places[i].position;
    o->transform().setLocalEulerAngles({0, places[i].yaw, 0});
    stretch(*o, places[i].length);
  }
}
