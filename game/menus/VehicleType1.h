#pragma once
#include "engine/core/Describe.h"

// The vehicle kinds a level's vehicle slot can hold: the garage's numbering
// without the tower crane, which levels place themselves.
enum class VehicleType1 {
  Truck,
  Crane,
  ForkLifter,
  Digger,
  TransPortTruck,
  RoadRoller,
  ConcreteMahine,
  Pourcrane,
  Hukcrane,
  RoadConcreteMachine,
  sandThrower,
  NewTransPortTruck,
  Slab,
  oldtruck,
  bladeblower,
  cutter,
};
inline constexpr int vehicleType1Count = 16;

// Data files name the kind ("Digger") or give its number; a number outside
// the sixteen is kept, and the slot then switches nothing on.
template <>
struct hs::FieldCodec<VehicleType1> {
  static std::string typeName() { return "VehicleType1"; }
  static Json toJson(const VehicleType1& v);
  static void fromJson(VehicleType1& v, const Json& j, RefResolver*);
  static void copy(const VehicleType1& s, VehicleType1& d, const CloneMap&) { d = s; }
};
