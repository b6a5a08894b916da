#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Describe.h"

struct LevelType;

// Names the vehicle of every level of every mode. It lives for the whole run:
// the level selection asks it for the chosen level's vehicle, and that number
// is the one numbering of vehicles in the game (garage lists, ownership keys).
class ProController : public hs::Component {
public:
  enum VehicleType {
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
    towercrane,
  };
  static constexpr int vehicleTypeCount = 17;

  // The first controller stays; later copies neither replace it nor survive loads.
  static inline ProController* Instance = nullptr;
  // Vehicle number of the level chosen last (run state, not saved).
  static inline int PreviousNum = 0;
  // Read by the garage and never assigned, so it stays 0.
  static inline int nextNum = 0;

  std::vector<LevelType> levelTypeFirstMode, levelTypeSecondMode, levelTypeThirdMode;

  void awake() override;
  void onDestroy() override;

  // The vehicle number of a level (1-based) of a mode. An entry outside the
  // mode's accepted range keeps the previous number.
  int GetVehicleType(int levelNum, const std::string& modeType);
  // The table of a mode name, or null for any other name.
  const std::vector<LevelType>* tableForMode(const std::string& modeType) const;

  // "Truck" ... "towercrane"; empty outside 0..16.
  static std::string_view vehicleTypeName(int number);
  // -1 for a name that is not a vehicle kind.
  static int vehicleTypeNumber(std::string_view name);
  // A player-facing name ("Transport truck").
  static std::string_view displayName(int number);
};

// The vehicle of one level.
struct LevelType {
  ProController::VehicleType vehicleTypes = ProController::Truck;
};

// Data files name the vehicle kind ("Digger") or give its number.
template <>
struct hs::FieldCodec<ProController::VehicleType> {
  static std::string typeName() { return "VehicleType"; }
  static Json toJson(const ProController::VehicleType& v) { return std::string(ProController::vehicleTypeName(v)); }
  static void fromJson(ProController::VehicleType& v, const Json& j, RefResolver*);
  static void copy(const ProController::VehicleType& s, ProController::VehicleType& d, const CloneMap&) { d = s; }
};

// {"vehicleTypes": "Digger"}, or just "Digger".
template <>
struct hs::FieldCodec<LevelType> {
  static std::string typeName() { return "LevelType"; }
  static Json toJson(const LevelType& t);
  static void fromJson(LevelType& t, const Json& j, RefResolver* r);
  static void copy(const LevelType& s, LevelType& d, const CloneMap&) { d = s; }
};
