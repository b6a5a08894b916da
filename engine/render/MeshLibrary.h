#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GpuMesh.h"
#include "engine/render/parts/PartShapes.h"

namespace hs {

class MeshRenderer;

// Uploads each primitive once and hands out the shared GL mesh. Built parts
// depend on their size and numbers too; each distinct one is built once.
class MeshLibrary {
public:
  const GpuMesh& get(const std::string& shape, glm::vec3 size);
  const GpuMesh& get(const std::string& shape, glm::vec3 size, const PartParams& params, float phase);
  // The renderer's mesh; a track's links run on with its texture's offset
  // along u, as its texture would.
  const GpuMesh& get(const MeshRenderer& mesh);
  // The triangles get(mesh) draws, on the CPU (for meshes merged into one);
  // each distinct one is built once.
  const MeshData& data(const MeshRenderer& mesh);

  // A texture tile covers this many metres of a surface.
  static constexpr float kMetresPerTile = 4.0f;

  // A phased part's phase is kept to this many steps per link.
  static constexpr int kPhaseSteps = 8;

private:
  static float phaseOf(const MeshRenderer& mesh);

  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> parts_;
  std::map<std::string, std::unique_ptr<MeshData>> primitiveData_;
  std::unordered_map<std::uint64_t, std::unique_ptr<MeshData>> partData_;
};

}  // namespace hs
