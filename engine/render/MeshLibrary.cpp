#include "engine/render/MeshLibrary.h"

namespace hs {

const GpuMesh& MeshLibrary::get(const std::string& shape, glm::vec3 size) {
  std::string key = MeshData::knownShape(shape) ? shape : "box";
  if (key == "capsule") key += std::to_string(MeshData::capsuleAspect(size));
  auto& slot = meshes_[key];
  if (!slot) slot = std::make_unique<GpuMesh>(MeshData::primitive(shape, size));
  return *slot;
}

}  // namespace hs
