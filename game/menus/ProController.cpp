/*
 * Level tables loaded from data are turned into vehicle numbers, and those numbers into names. One
 * controller is kept across scene loads, and GetVehicleType picks the table of a mode, checks the
 * entry and records the result in the static PreviousNum, which other screens read. The codecs at
 * the end let data give a vehicle by name or number and refuse anything outside the enum.
 */
#include "game/menus/ProController.h"

#include <array>
#include <stdexcept>

#include "engine/core/SceneManager.h"

namespace {

// Indexed by VehicleType, so the order must follow the enum. The spellings are compared exactly
// when data is read, so changing one makes files that use it fail to load.
constexpr std::array<std::string_view, ProController::vehicleTypeCount> kNames = {
    "Truck",          "Crane",
    "ForkLifter",     "Digger",
    "TransPortTruck", "RoadRoller",
    "ConcreteMahine", "Pourcrane",
    "Hukcrane",       "RoadConcreteMachine",
    "sandThrower",    "NewTransPortTruck",
    "Slab",           "oldtruck",
    "bladeblower",    "cutter",
    "towercrane"};

// Same order as the enum again: number 5 is "RoadRoller" above and "Road roller" here.
constexpr std::array<std::string_view, ProController::vehicleTypeCount> kDisplayNames = {
    "Dump truck",     "Mobile crane", "Forklift",    "Digger",      "Transport truck", "Road roller",
    "Concrete mixer", "Pour crane",   "Hook crane",  "Road paver",  "Sand thrower",    "Car transporter",
    "Slab layer",     "Old truck",    "Blade dozer", "Rock cutter", "Tower crane"};

// Which vehicle numbers each mode accepts: the cutter only belongs to the
// tunnel, and the tower crane is never a garage vehicle.
int highestAccepted(const std::string& mode) {
  return mode == "ThirdMode" ? ProController::cutter : ProController::bladeblower;
}

}  // namespace

void ProController::awake() {
  // A second controller leaves before it is marked to outlive loads, so the first one and its
  // tables stay in use.
  if (Instance && Instance != this) return;
  Instance = this;
  hs::SceneManager::dontDestroyOnLoad(gameObject());
}

void ProController::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the controller that stays.
  if (Instance == this) Instance = nullptr;
}

const std::vector<LevelType>* ProController::tableForMode(const std::string& modeType) const {
  if (modeType == "FirstMode") return &levelTypeFirstMode;
  if (modeType == "SecondMode") return &levelTypeSecondMode;
  if (modeType == "ThirdMode") return &levelTypeThirdMode;
  return nullptr;
}

int ProController::GetVehicleType(int levelNum, const std::string& modeType) {
  const std::vector<LevelType>* table = tableForMode(modeType);
  // An unknown mode or a level outside the table changes nothing and returns the last number.
  // Levels count from 1, so level 1 reads entry 0.
  if (!table || levelNum < 1 || levelNum > static_cast<int>(table->size())) return PreviousNum;
  int t = (*table)[levelNum - 1].vehicleTypes;
  // A cutter entry (15) is taken in ThirdMode, but in FirstMode the limit is 14, so PreviousNum
  // keeps its value.
  if (t >= 0 && t <= highestAccepted(modeType)) PreviousNum = t;
  return PreviousNum;
}

std::string_view ProController::vehicleTypeName(int number) {
  return number >= 0 && number < vehicleTypeCount ? kNames[number] : std::string_view{};
}

int ProController::vehicleTypeNumber(std::string_view name) {
  for (int i = 0; i < vehicleTypeCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view ProController::displayName(int number) {
  return number >= 0 && number < vehicleTypeCount ? kDisplayNames[number] : std::string_view{};
}

void hs::FieldCodec<ProController::VehicleType>::fromJson(ProController::VehicleType& v, const Json& j, RefResolver*) {
  int n = j.is_string() ? ProController::vehicleTypeNumber(j.get<std::string>()) : j.get<int>();
  // An unknown name arrives here as -1 and is refused together with numbers from 17 up. The throw
  // comes before the assignment, so v keeps its old value.
  if (n < 0 || n >= ProController::vehicleTypeCount) throw std::runtime_error("not a vehicle kind: " + j.dump());
  v = static_cast<ProController::VehicleType>(n);
}

hs::Json hs::FieldCodec<LevelType>::toJson(const LevelType& t) {
  return Json{{"vehicleTypes", FieldCodec<ProController::VehicleType>::toJson(t.vehicleTypes)}};
}

void hs::FieldCodec<LevelType>::fromJson(LevelType& t, const Json& j, RefResolver* r) {
  // An object must have the "vehicleTypes" key, since at() throws without it; any other value is
  // read as the vehicle itself.
  const Json& v = j.is_object() ? j.at("vehicleTypes") : j;
  FieldCodec<ProController::VehicleType>::fromJson(t.vehicleTypes, v, r);
}

namespace {
using P = ProController;
const bool registered = hs::describe<P>("ProController")
                            .staticValue("PreviousNum", &P::PreviousNum)
                            .staticValue("nextNum", &P::nextNum)
                            .field("levelTypeFirstMode", &P::levelTypeFirstMode)
                            .field("levelTypeSecondMode", &P::levelTypeSecondMode)
                            .field("levelTypeThirdMode", &P::levelTypeThirdMode)
                            .done();
}  // namespace
