#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/GpuMesh.h"

namespace hs {

// Uploads each primitive once and hands out the shared GL mesh.
class MeshLibrary {
public:
  const GpuMesh& get(const std::string& shape, glm::vec3 size);

private:
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace hs
