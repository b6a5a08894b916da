#include "game/menus/GaragePlaceholder.h"

#include <memory>
#include <vector>

#include "engine/anim/MeshRenderer.h"
#include "game/menus/ProController.h"

namespace {

// Parts name a role instead of a colour. Body and Trim change colour in the pro version; the other
// three stay the same.
enum class Role { Body, Dark, Glass, Steel, Trim };

// Position is the part's centre and rotation is in degrees. The names are bare pointers, so they
// must be string literals or otherwise outlive the list.
struct Part {
  const char* name;
  const char* shape;
  glm::vec3 size, pos, rot;
  Role role;
};

using Parts = std::vector<Part>;
using P = ProController;

constexpr glm::vec3 kFlat{0.0f};
// A cylinder's length is its y size, and this turn lays it along x: a wheel of {1.1, 0.5, 1.1} is
// 1.1 across and 0.5 wide.
constexpr glm::vec3 kAxle{0.0f, 0.0f, 90.0f};  // cylinders lie across the vehicle as wheels

glm::vec4 colorOf(Role role, bool pro) {
  switch (role) {
    case Role::Body:
      return pro ? glm::vec4(0.84f, 0.24f, 0.2f, 1) : glm::vec4(1.0f, 0.76f, 0.1f, 1);
    case Role::Dark:
      return {0.14f, 0.15f, 0.17f, 1};
    case Role::Glass:
      return {0.55f, 0.75f, 0.92f, 1};
    case Role::Steel:
      return {0.6f, 0.62f, 0.66f, 1};
    case Role::Trim:
      return pro ? glm::vec4(0.92f, 0.93f, 0.96f, 1) : glm::vec4(0.3f, 0.32f, 0.35f, 1);
  }
  // Reached only by a value outside the enum; such a part would be white.
  return {1, 1, 1, 1};
}

// Decides both the base and where proExtras puts the cab fittings, so a new tracked kind has to be
// added here.
bool tracked(int kind) { return kind == P::Digger || kind == P::bladeblower || kind == P::cutter; }

void wheeledBase(Parts& p, float length) {
  // Axles and cab follow the length: 5.0 puts the wheels at z = -1.6 and 1.6 and the cab at 2.0,
  // while 3.6 puts the cab at about 1.55.
  float z = length * 0.32f;
  p.push_back({"Chassis", "box", {2.4f, 0.7f, length}, {0, 1.0f, 0}, kFlat, Role::Dark});
  for (float side : {-1.3f, 1.3f})
    for (float at : {-z, z})
      p.push_back({"Wheel", "cylinder", {1.1f, 0.5f, 1.1f}, {side, 0.55f, at}, kAxle, Role::Dark});
  p.push_back({"Cab", "box", {2.2f, 1.6f, 1.6f}, {0, 2.15f, z + 0.4f}, kFlat, Role::Body});
  // The cab's front face is at z + 1.2, so the thin pane at z + 1.22 stands just proud of it and
  // is not hidden inside.
  p.push_back({"Windscreen", "box", {1.9f, 0.8f, 0.05f}, {0, 2.45f, z + 1.22f}, kFlat, Role::Glass});
}

void trackedBase(Parts& p) {
  for (float side : {-1.2f, 1.2f})
    p.push_back({"Track", "box", {0.8f, 0.9f, 4.2f}, {side, 0.45f, 0}, kFlat, Role::Dark});
  p.push_back({"House", "box", {2.4f, 1.3f, 2.8f}, {0, 1.6f, -0.3f}, kFlat, Role::Body});
  // Rests on the house, whose top is at 1.6 + 0.65 = 2.25, the same as the cab's underside at 2.9
  // - 0.65. Sitting to the left leaves room for a boom on the right.
  p.push_back({"Cab", "box", {1.1f, 1.3f, 1.2f}, {-0.6f, 2.9f, 0.6f}, kFlat, Role::Body});
  p.push_back({"Window", "box", {0.9f, 0.7f, 0.05f}, {-0.6f, 3.05f, 1.22f}, kFlat, Role::Glass});
}

// The part that makes each kind recognisable on the stand.
void kindParts(Parts& p, int kind) {
  switch (kind) {
    case P::Truck:
      p.push_back({"DumpBody", "box", {2.4f, 1.3f, 3.0f}, {0, 2.0f, -0.9f}, {-8, 0, 0}, Role::Body});
      break;
    case P::Crane:
      p.push_back({"Boom", "box", {0.6f, 0.6f, 6.5f}, {0, 3.3f, 0.6f}, {-18, 0, 0}, Role::Body});
      p.push_back({"Counterweight", "box", {2.2f, 0.9f, 1.0f}, {0, 2.0f, -2.2f}, kFlat, Role::Steel});
      break;
    case P::ForkLifter:
      // The mast stands at z = 2.6, just ahead of the short base's cab, which ends near 2.35. A
      // longer base would swallow it.
      for (float side : {-0.5f, 0.5f}) {
        p.push_back({"Mast", "box", {0.15f, 3.4f, 0.15f}, {side, 2.1f, 2.6f}, kFlat, Role::Steel});
        p.push_back({"Fork", "box", {0.18f, 0.1f, 1.3f}, {side, 0.5f, 3.2f}, kFlat, Role::Steel});
      }
      break;
    case P::Digger:
      p.push_back({"Boom", "box", {0.45f, 0.45f, 3.4f}, {0.5f, 2.9f, 2.1f}, {-30, 0, 0}, Role::Body});
      p.push_back({"Stick", "box", {0.35f, 0.35f, 2.2f}, {0.5f, 2.6f, 3.9f}, {40, 0, 0}, Role::Body});
      p.push_back({"Bucket", "box", {1.0f, 0.7f, 0.7f}, {0.5f, 1.5f, 4.4f}, kFlat, Role::Steel});
      break;
    case P::TransPortTruck:
    case P::NewTransPortTruck:
      p.push_back({"Trailer", "box", {2.6f, 0.35f, 6.5f}, {0, 1.3f, -3.4f}, kFlat, Role::Steel});
      // One cylinder as wide as the trailer stands for the wheels on both sides.
      p.push_back({"TrailerWheel", "cylinder", {1.0f, 2.6f, 1.0f}, {0, 0.5f, -5.6f}, kAxle, Role::Dark});
      if (kind == P::NewTransPortTruck)
        p.push_back({"UpperDeck", "box", {2.6f, 0.2f, 6.0f}, {0, 2.9f, -3.4f}, kFlat, Role::Body});
      else p.push_back({"Rig", "cylinder", {1.4f, 3.0f, 1.4f}, {0, 2.2f, -3.4f}, {90, 0, 0}, Role::Trim});
      break;
    case P::RoadRoller:
      p.push_back({"Drum", "cylinder", {1.6f, 2.6f, 1.6f}, {0, 0.8f, 2.4f}, kAxle, Role::Steel});
      break;
    case P::ConcreteMahine:
      p.push_back({"Drum", "cylinder", {1.9f, 3.0f, 1.9f}, {0, 2.5f, -0.8f}, {70, 0, 0}, Role::Trim});
      p.push_back({"Chute", "box", {0.4f, 0.2f, 1.4f}, {0, 1.6f, -2.8f}, {20, 0, 0}, Role::Steel});
      break;
    case P::Pourcrane:
    case P::Hukcrane:
      p.push_back({"Mast", "box", {0.6f, 4.0f, 0.6f}, {0, 3.4f, -0.8f}, kFlat, Role::Body});
      p.push_back({"Jib", "box", {0.5f, 0.5f, 5.0f}, {0, 5.4f, 0.9f}, kFlat, Role::Body});
      // Hangs just inside the jib's tip at 0.9 + 2.5 = 3.4. Its lower end at 3.3 reaches into the
      // bucket or hook, so the load looks attached.
      p.push_back({"Cable", "box", {0.05f, 2.0f, 0.05f}, {0, 4.3f, 3.2f}, kFlat, Role::Dark});
      if (kind == P::Pourcrane)
        p.push_back({"Bucket", "cone", {1.0f, 1.1f, 1.0f}, {0, 2.9f, 3.2f}, {180, 0, 0}, Role::Steel});
      else p.push_back({"Hook", "box", {0.4f, 0.5f, 0.25f}, {0, 3.1f, 3.2f}, kFlat, Role::Steel});
      break;
    case P::RoadConcreteMachine:
      p.push_back({"Hopper", "box", {3.0f, 1.0f, 1.4f}, {0, 1.6f, 2.8f}, {10, 0, 0}, Role::Body});
      p.push_back({"Screed", "box", {3.2f, 0.4f, 0.8f}, {0, 0.4f, -2.7f}, kFlat, Role::Steel});
      break;
    case P::sandThrower:
      p.push_back({"Tank", "cylinder", {1.8f, 3.2f, 1.8f}, {0, 2.3f, -0.9f}, {90, 0, 0}, Role::Trim});
      p.push_back({"Nozzle", "box", {0.25f, 0.25f, 1.6f}, {0.6f, 3.3f, -2.6f}, {-25, 0, 0}, Role::Steel});
      break;
    case P::Slab:
      for (float side : {-1.3f, 1.3f})
        p.push_back({"Gantry", "box", {0.2f, 2.6f, 0.2f}, {side, 2.6f, -1.4f}, kFlat, Role::Steel});
      p.push_back({"Beam", "box", {2.8f, 0.3f, 0.3f}, {0, 3.9f, -1.4f}, kFlat, Role::Steel});
      p.push_back({"SlabPiece", "box", {2.0f, 0.25f, 2.2f}, {0, 2.8f, -1.4f}, kFlat, Role::Trim});
      break;
    case P::oldtruck:
      p.push_back({"Bed", "box", {2.4f, 0.8f, 3.0f}, {0, 1.75f, -1.0f}, kFlat, Role::Steel});
      p.push_back({"Bonnet", "box", {1.6f, 0.8f, 1.2f}, {0, 1.75f, 2.6f}, kFlat, Role::Body});
      break;
    case P::bladeblower:
      p.push_back({"Blade", "box", {3.4f, 1.2f, 0.25f}, {0, 0.8f, 2.6f}, {-10, 0, 0}, Role::Steel});
      break;
    case P::cutter:
      p.push_back({"Arm", "box", {0.5f, 0.5f, 2.6f}, {0, 2.2f, 2.2f}, {-15, 0, 0}, Role::Body});
      p.push_back({"CutterHead", "cylinder", {1.6f, 1.0f, 1.6f}, {0, 2.4f, 3.6f}, kAxle, Role::Steel});
      break;
    case P::towercrane:
      // Reaches from 1.15 to 8.65, slightly into the base below and the jib above, so no gap shows
      // at either joint.
      p.push_back({"Tower", "box", {0.8f, 7.5f, 0.8f}, {0, 4.9f, 0}, kFlat, Role::Body});
      p.push_back({"Jib", "box", {0.6f, 0.6f, 8.0f}, {0, 8.9f, 2.5f}, kFlat, Role::Body});
      p.push_back({"CounterJib", "box", {0.6f, 0.6f, 2.5f}, {0, 8.9f, -2.2f}, kFlat, Role::Body});
      p.push_back({"Counterweight", "box", {1.2f, 1.0f, 0.8f}, {0, 8.3f, -3.0f}, kFlat, Role::Steel});
      p.push_back({"Cable", "box", {0.05f, 3.0f, 0.05f}, {0, 7.1f, 5.5f}, kFlat, Role::Dark});
      p.push_back({"Hook", "box", {0.4f, 0.4f, 0.25f}, {0, 5.5f, 5.5f}, kFlat, Role::Steel});
      break;
    // An unknown number adds nothing and is left with the bare wheeled base.
    default:
      break;
  }
}

Parts partsOf(int kind) {
  Parts p;
  // The tower crane stands on a fixed block, so it skips both vehicle bases and has no cab.
  if (kind == P::towercrane) {
    p.push_back({"Base", "box", {3.0f, 1.2f, 3.0f}, {0, 0.6f, 0}, kFlat, Role::Steel});
  } else if (tracked(kind)) {
    trackedBase(p);
  } else {
    // The other wheeled kinds place their parts for a length of 5.0; changing it means moving
    // those parts as well.
    wheeledBase(p, kind == P::ForkLifter ? 3.6f : 5.0f);
  }
  kindParts(p, kind);
  return p;
}

// What the pro version adds: a chrome stripe, a beacon on the cab roof and
// twin exhaust stacks.
void proExtras(Parts& p, int kind) {
  if (kind == P::towercrane) {
    // Rests on top of the jib, at 8.9 + 0.3 = 9.2, near its far end. The stripe and exhausts are
    // left out because there is no cab or chassis to carry them.
    p.push_back({"Beacon", "sphere", {0.4f, 0.4f, 0.4f}, {0, 9.4f, 6.3f}, kFlat, Role::Trim});
    return;
  }
  // These repeat the cab positions of the two bases, with the roof 0.1 above the cab's top: 2.95
  // wheeled, 3.55 tracked. Moving a cab in a base means changing them here.
  float roof = tracked(kind) ? 3.65f : 3.05f;
  float cabZ = tracked(kind) ? 0.6f : 2.0f;
  // At 2.5 wide it stands out 0.05 on each side of the 2.4 wide chassis or house; any narrower and
  // it would vanish inside.
  p.push_back({"Stripe", "box", {2.5f, 0.15f, 4.0f}, {0, 1.4f, 0}, kFlat, Role::Trim});
  p.push_back(
      {"Beacon", "sphere", {0.35f, 0.35f, 0.35f}, {tracked(kind) ? -0.6f : 0.0f, roof, cabZ}, kFlat, Role::Trim});
  for (float side : {-0.9f, 0.9f})
    p.push_back({"Exhaust", "cylinder", {0.18f, 1.2f, 0.18f}, {side, roof - 0.2f, cabZ - 0.9f}, kFlat, Role::Trim});
}

}  // namespace

// The parent owns the new vehicle; the returned pointer is only for access and must not be
// deleted.
hs::GameObject* buildPlaceholderVehicle(hs::GameObject& parent, int vehicleNumber, bool pro) {
  auto owned = std::make_unique<hs::GameObject>(std::string(P::vehicleTypeName(vehicleNumber)) + (pro ? "Pro" : ""));
  // Taken before the move, because owned is empty once the parent has the object.
  hs::GameObject* root = owned.get();
  parent.takeChild(std::move(owned));
  Parts parts = partsOf(vehicleNumber);
  if (pro) proExtras(parts, vehicleNumber);
  for (const Part& part : parts) {
    auto child = std::make_unique<hs::GameObject>(part.name);
    child->transform().localPosition = part.pos;
    child->transform().setLocalEulerAngles(part.rot);
    // The cast is unchecked, so the component name and the type must be kept in step.
    auto* mesh = static_cast<hs::MeshRenderer*>(child->addComponent("MeshRenderer"));
    mesh->shape = part.shape;
    mesh->size = part.size;
    mesh->material.color = colorOf(part.role, pro);
    // Only pro trim gets the chrome look; the remaining parts keep the material's default metallic
    // value.
    if (part.role == Role::Trim && pro) mesh->material.metallic = 0.8f;
    root->takeChild(std::move(child));
  }
  return root;
}
