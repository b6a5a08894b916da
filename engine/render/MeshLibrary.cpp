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

}  // namespace

const GpuMesh& MeshLibrary::get(const std::string& shape, glm::vec3 size) {
  std::string key = MeshData::knownShape(shape) ? shape : "box";
  if (key == "capsule") key += std::to_string(MeshData::capsuleAspect(size));
  auto& slot = meshes_[key];
  if (!slot) slot = std::make_unique<GpuMesh>(MeshData::primitive(shape, size));
  return *slot;
}

const GpuMesh& MeshLibrary::get(const MeshRenderer& m) {
  if (!PartShapes::known(m.shape)) return get(m.shape, m.size);
  float phase = 0.0f;
  if (PartShapes::phased(m.shape)) {
    float tiling = std::max(std::abs(m.material.mainTextureScale.x), 1e-3f);
    phase = PartShapes::phase(m.shape, m.size, m.params, m.material.mainTextureOffset.x * kMetresPerTile / tiling);
  }
  return get(m.shape, m.size, m.params, phase);
}

const GpuMesh& MeshLibrary::get(const std::string& shape, glm::vec3 size, const PartParams& params, float phase) {
  if (!PartShapes::known(shape)) return get(shape, size);
  Hash key;
  key.text(shape);
  for (int i = 0; i < 3; ++i) key.number(std::abs(size[i]));
  for (const auto& [name, value] : params) {
    key.text(name);
    key.number(value);
  }
  // Phase arrives in links (1 = one whole link on, the same picture as 0).
  int step = 0;
  if (PartShapes::phased(shape)) {
    float f = phase - std::floor(phase);
    step = static_cast<int>(f * kPhaseSteps) % kPhaseSteps;
    key.bytes(&step, sizeof step);
  }
  auto& slot = parts_[key.h];
  if (!slot)
    slot = std::make_unique<GpuMesh>(PartShapes::build(shape, size, params, static_cast<float>(step) / kPhaseSteps));
  return *slot;
}

}  // namespace hs
