/*
 * Detects pose changes along a parent chain by comparing it with a remembered copy. Each check
 * walks upwards from the object, matching one stored link per ancestor and refreshing links whose
 * pose differs, so a change is reported once. When the chain itself no longer matches, it is
 * recorded afresh.
 */
#include "engine/physics/TransformWatch.h"

#include "engine/core/GameObject.h"

namespace hs {
namespace {

bool samePose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s, const Transform& t) {
  return p == t.localPosition && r == t.localRotation && s == t.localScale;
}

}  // namespace

TransformWatch::Change TransformWatch::check(const GameObject& object, const GameObject* stop) {
  if (links_.empty() && &object != stop) {
    rebuild(object, stop);
    return Change::Relinked;
  }
  bool moved = false, carried = false;
  size_t i = 0;
  const GameObject* o = &object;
  for (; o && o != stop; o = o->parent(), ++i) {
    // The stored pointer is only compared, never followed, so a link to a destroyed object does no
    // harm here.
    if (i >= links_.size() || links_[i].object != o) {
      rebuild(object, stop);
      return Change::Relinked;
    }
    Link& link = links_[i];
    const Transform& t = o->transform();
    if (!samePose(link.position, link.rotation, link.scale, t)) {
      link.position = t.localPosition;
      link.rotation = t.localRotation;
      link.scale = t.localScale;
      (i == 0 ? moved : carried) = true;
    }
  }
  // Catches a chain that became shorter, and one that ran out at the root without meeting stop;
  // the latter reports Relinked on every check.
  if (o != stop || i != links_.size()) {
    rebuild(object, stop);
    return Change::Relinked;
  }
  if (moved) return Change::Moved;
  return carried ? Change::Carried : Change::None;
}

void TransformWatch::rebuild(const GameObject& object, const GameObject* stop) {
  links_.clear();
  for (const GameObject* o = &object; o && o != stop; o = o->parent()) {
    const Transform& t = o->transform();
    links_.push_back({o, t.localPosition, t.localRotation, t.localScale});
  }
}

}  // namespace hs
