#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuMesh.h"

namespace hs {

class GameObject;
class MeshLibrary;
class MeshRenderer;
class StaticBatch;

// The opaque meshes under each StaticBatch, merged by look (material and
// shadow casting) into one mesh per look in the batch object's frame, so a
// kit of a dozen parts costs a few draw calls. A batch is built again when
// the set of its shown meshes changes.
class StaticBatcher {
public:
  // One merged mesh: drawn with `look`'s material at its batch object's place.
  struct Group {
    const MeshRenderer* look = nullptr;
    std::unique_ptr<GpuMesh> gpu;
    glm::vec3 centre{0.0f};  // of its vertices, in the batch object's frame
    float radius = 0.0f;
  };

  explicit StaticBatcher(MeshLibrary& meshes) : meshes_(meshes) {}

  // Before a frame's meshes are offered.
  void begin();
  // True when `mesh` is drawn as part of a batch this frame, not on its own.
  bool take(const MeshRenderer& mesh);
  // After every mesh was offered: each merged mesh with its batch object.
  void each(const std::function<void(const GameObject& root, const Group& group)>& visit);

private:
  struct Batch {
    const GameObject* root = nullptr;
    std::vector<const MeshRenderer*> members, seen;
    std::vector<Group> groups;
  };
  void build(Batch& batch);

  MeshLibrary& meshes_;
  std::unordered_map<const StaticBatch*, Batch> batches_;
  long loads_ = -1;
};

}  // namespace hs
