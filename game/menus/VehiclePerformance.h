#pragma once
#include "engine/core/Describe.h"

// The performance of a vehicle's standard version, each 0 to 100 percent
// (the garage's bars; the type keeps the name the garage data uses).
struct VehicleSpecification {
  float Acceleration = 0.0f;
  float Handling = 0.0f;
  float Power = 0.0f;
};

// {"Acceleration": 60, "Handling": 55, "Power": 70}; a missing value is 0.
template <>
struct hs::FieldCodec<VehicleSpecification> {
  static std::string typeName() { return "VehicleSpecification"; }
  static Json toJson(const VehicleSpecification& s) {
    return Json{{"Acceleration", s.Acceleration}, {"Handling", s.Handling}, {"Power", s.Power}};
  }
  static void fromJson(VehicleSpecification& s, const Json& j, RefResolver*) {
    if (!j.is_object()) throw std::runtime_error("vehicle performance is {Acceleration, Handling, Power}");
    s.Acceleration = j.value("Acceleration", 0.0f);
    s.Handling = j.value("Handling", 0.0f);
    s.Power = j.value("Power", 0.0f);
  }
  static void copy(const VehicleSpecification& src, VehicleSpecification& dst, const CloneMap&) { dst = src; }
};
