#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace hs {

class GameObject;

// Notices when an object's placement may have changed. Transform keeps no
// change flag, so this remembers the local pose of every object on the parent
// chain and compares it with what it saw last time; a different chain of
// parents means the object was re-parented.
class TransformWatch {
public:
  // Moved: the object's own local pose changed (parents may have moved too);
  // Carried: only objects above it moved.
  enum class Change { None, Moved, Carried, Relinked };

  // The chain runs from `object` up to, but not including, `stop` (nullptr:
  // up to the scene root). Relinked also when `stop` is no longer an ancestor.
  Change check(const GameObject& object, const GameObject* stop);
  // The next check reports Relinked.
  void forget() { links_.clear(); }

private:
  struct Link {
    const GameObject* object;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  void rebuild(const GameObject& object, const GameObject* stop);

  std::vector<Link> links_;
};

}  // namespace hs
