#pragma once
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace hs {
class GameObject;
}

// The site as a player sees it: where things are, how far a joint has turned,
// what the counters and bars on screen say. The mission's step guide and the
// autopilot read the world through this, and nothing here writes to it.
//
// Paths are scene paths ("/Level6/Pipes/Pipe0"), or start with "~" for a part
// of the machine being driven ("~/Turntable"), or are "~" for the machine itself.
class SiteView {
public:
  static hs::GameObject* object(const std::string& path);
  static hs::GameObject* vehicle();

  // A point on the ground plane: [x, z], [x, y, z], an object's path, or
  // {"behind": WHERE, "away": WHERE, "by": M, "side": S}: M metres beyond the
  // first as seen from the second, S metres to the right of that line (where
  // to stand to push a thing toward a place, and how to come round it).
  static std::optional<glm::vec3> point(const nlohmann::json& where);

  // A number: {"path": P, "euler": "x"|"y"|"z"} (local angle in (-180, 180]),
  // {"path": P, "world": "x"|"y"|"z"} (world position), {"path": P, "local": ...},
  // {"path": P, "field": "Class.field"}, {"speed": true} (km/h), {"fill": P}.
  static std::optional<float> number(const nlohmann::json& reading);

  // Conditions: {"static": "Class.member", "is": V}, {"text": P, "is": S},
  // {"text": P, "changed": true}, {"fill": P, "atLeast": F}, {"active": P, "is": B},
  // {"tag": P, "is": S}, {"near": WHERE, "within": M, "of": P}, {"read": R, "atLeast"/"atMost": F},
  // {"field": "Class.field", "path": P, "is": V}, {"enabled": "Class", "path": P, "is": B}, {"all": [...]}, {"any":
  // [...]}, {"not": C}. "changed" compares with what remember() saw.
  bool holds(const nlohmann::json& condition) const;
  // Notes the texts that "changed" conditions compare with.
  void remember(const nlohmann::json& condition);

private:
  std::map<std::string, std::string> seenTexts_;
};
