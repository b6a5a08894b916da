#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/MeshRenderer.h"

namespace hs {
namespace {

struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
  // Millimetres: sizes that differ by less are the same part.
  void number(float v) {
    auto q = static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1000.0));
    bytes(&q, sizeof q);
  }
};

// One primitive serves every size (the model matrix scales it), but a
// capsule's round ends depend on its aspect.
std::string primitiveKey(const std::string& shape, glm::vec3 size) {
  std::string key = MeshData::knownShape(shape) ? shape : "box";
  if (key == "capsule") key += std::to_string(MeshData::capsuleAspect(size));
  return key;
}

}  // namespace

const GpuMesh& MeshLibrary::get(const std::string& shape, glm::vec3 size) {
  auto& slot = meshes_[primitiveKey(shape, size)];
  if (!slot) slot = std::make_unique<GpuMesh>(MeshData::primitive(shape, size));
  return *slot;
}

const GpuMesh& MeshLibrary::get(const MeshRenderer& m) {
  if (!PartShapes::known(m.shape)) return get(m.shape, m.size);
  return get(m.shape, m.size, m.params, phaseOf(m));
}

float MeshLibrary::phaseOf(const MeshRenderer& m) {
  if (!PartShapes::phased(m.shape)) return 0.0f;
  float tiling = std::max(std::abs(m.material.mainTextureScale.x), 1e-3f);
  return PartShapes::phase(m.shape, m.size, m.params, m.material.mainTextureOffset.x * kMetresPerTile / tiling);
}

namespace {
// A part's key: its shape, its size to the mm, its numbers, and a phased
// part's phase step (phase arrives in links: 1 = one whole link on, the same
// picture as 0).
std::pair<std::uint64_t, int> partKey(const std::string& shape, glm::vec3 size, const PartParams& params, float phase,
                                      int phaseSteps) {
  Hash key;
  key.text(shape);
  for (int i = 0; i < 3; ++i) key.number(std::abs(size[i]));
  for (const auto& [name, value] : params) {
    key.text(name);
    key.number(value);
  }
  int step = 0;
  if (PartShapes::phased(shape)) {
    float f = phase - std::floor(phase);
    step = static_cast<int>(f * phaseSteps) % phaseSteps;
    key.bytes(&step, sizeof step);
  }
  return {key.h, step};
}
}  // namespace

const GpuMesh& MeshLibrary::get(const std::string& shape, glm::vec3 size, const PartParams& params, float phase) {
  if (!PartShapes::known(shape)) return get(shape, size);
  auto [key, step] = partKey(shape, size, params, phase, kPhaseSteps);
  auto& slot = parts_[key];
  if (!slot)
    slot = std::make_unique<GpuMesh>(PartShapes::build(shape, size, params, static_cast<float>(step) / kPhaseSteps));
  return *slot;
}

const MeshData& MeshLibrary::data(const MeshRenderer& m) {
  if (!PartShapes::known(m.shape)) {
    auto& slot = primitiveData_[primitiveKey(m.shape, m.size)];
    if (!slot) slot = std::make_unique<MeshData>(MeshData::primitive(m.shape, m.size));
    return *slot;
  }
  auto [key, step] = partKey(m.shape, m.size, m.params, phaseOf(m), kPhaseSteps);
  auto& slot = partData_[key];
  if (!slot)
    slot = std::make_unique<MeshData>(
        PartShapes::build(m.shape, m.size, m.params, static_cast<float>(step) / kPhaseSteps));
  return *slot;
}

}  // namespace hs
