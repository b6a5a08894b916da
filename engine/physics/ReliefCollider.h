#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/terrain/Relief.h"

namespace hs {

// The ground of a Relief (its `size` and `params` as its mesh gives them) as
// a static height field, centred like the mesh: the flat area lies `size.y`
// / 2 under the object's origin. Heights are sampled at the relief's cells.
class ReliefCollider : public Collider {
public:
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);
  std::map<std::string, float> params() const { return params_; }
  void setParams(std::map<std::string, float> params);
  Relief relief() const { return Relief::from(size_, params_); }

  std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) const override;

private:
  glm::vec3 size_{400.0f, 20.0f, 400.0f};
  std::map<std::string, float> params_;
};

}  // namespace hs
