#include "game/menus/VehicleType1.h"

#include <stdexcept>
#include <string>

#include "game/menus/ProController.h"

// Slots share the garage's numbers and names: the two lists must agree up to
// the tower crane, which only the garage's list has.
static_assert(static_cast<int>(VehicleType1::Truck) == ProController::Truck);
static_assert(static_cast<int>(VehicleType1::cutter) == ProController::cutter);
static_assert(vehicleType1Count == ProController::towercrane &&
              ProController::towercrane + 1 == ProController::vehicleTypeCount);

hs::Json hs::FieldCodec<VehicleType1>::toJson(const VehicleType1& v) {
  int n = static_cast<int>(v);
  if (n >= 0 && n < vehicleType1Count) return std::string(ProController::vehicleTypeName(n));
  return n;
}

void hs::FieldCodec<VehicleType1>::fromJson(VehicleType1& v, const Json& j, RefResolver*) {
  int n = j.is_string() ? ProController::vehicleTypeNumber(j.get<std::string>()) : j.get<int>();
  if (j.is_string() && (n < 0 || n >= vehicleType1Count))
    throw std::runtime_error("not a slot vehicle kind: " + j.get<std::string>());
  v = static_cast<VehicleType1>(n);
}
