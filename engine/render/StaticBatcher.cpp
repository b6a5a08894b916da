/*
 * Merges the meshes under an enabled StaticBatch into one GPU mesh per distinct look. A frame runs
 * begin, then take for each renderer, then each, which rebuilds a batch only when its list of
 * renderers differs from the last one and hands its groups to the visitor. Batches keep raw
 * pointers to renderers and objects, so those taken must stay alive until each has run.
 */
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/anim/MeshRenderer.h"
#include "engine/anim/StaticBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/parts/PartShapes.h"

namespace hs {
namespace {

// The nearest enabled batch wins, starting with the object itself; a disabled one is passed over
// and the search goes on upwards.
const StaticBatch* batchOf(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (const StaticBatch* b = g->getComponent<StaticBatch>(); b && b->enabled()) return b;
  return nullptr;
}

// Meshes that look alike: everything the lit pass reads from the material.
auto lookOf(const MeshRenderer& m) {
  const Material& a = m.material;
  return std::make_tuple(a.texture, a.color.r, a.color.g, a.color.b, a.color.a, a.mainTextureOffset.x,
                         a.mainTextureOffset.y, a.mainTextureScale.x, a.mainTextureScale.y, a.metallic, a.smoothness,
                         a.emission.r, a.emission.g, a.emission.b, m.castShadows);
}

// Keeps a flat mesh's scale invertible: size (4, 0, 4) becomes (4, 0.001, 4). Only normals use
// this; positions keep the true size.
glm::vec3 nonZero(glm::vec3 v) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(v[i]) < 1e-3f) v[i] = 1e-3f;
  return v;
}

// Appends `part`'s triangles placed by `toFrame` (its mesh scaled to size).
void append(MeshData& into, const MeshData& part, const glm::mat4& toFrame, glm::vec3 size) {
  glm::mat4 place = glm::scale(toFrame, size);
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
  glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(glm::scale(toFrame, nonZero(size)))));
  // Indices count from the part's own first vertex, so with 24 vertices already present its index
  // 2 becomes 26.
  auto base = static_cast<std::uint32_t>(into.vertices.size());
  for (const MeshData::Vertex& v : part.vertices) {
    glm::vec3 n = normals * v.normal;
    float length = glm::length(n);
    into.vertices.push_back({glm::vec3(place * glm::vec4(v.position, 1.0f)), length > 0.0f ? n / length : n});
  }
  for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

}  // namespace

void StaticBatcher::begin() {
  // A new scene may reuse the addresses of the old one's objects.
  if (SceneManager::loadCount() != loads_) {
    batches_.clear();
    loads_ = SceneManager::loadCount();
  }
  // Only the lists are emptied; the built groups stay for reuse if the same renderers come back.
  for (auto& [key, batch] : batches_) batch.seen.clear();
}

// False means the renderer is not batched and stays with the caller.
bool StaticBatcher::take(const MeshRenderer& m) {
  if (m.material.transparent || m.material.color.a < 0.999f || PartShapes::phased(m.shape)) return false;
  const StaticBatch* b = batchOf(*m.gameObject());
  if (!b) return false;
  Batch& batch = batches_[b];
  batch.root = b->gameObject();
  batch.seen.push_back(&m);
  return true;
}

void StaticBatcher::each(const std::function<void(const GameObject&, const Group&)>& visit) {
  for (auto it = batches_.begin(); it != batches_.end();) {
    Batch& batch = it->second;
    if (batch.seen.empty()) {  // switched off or gone: nothing of it may be read any more
      it = batches_.erase(it);
      continue;
    }
    // This compares pointers and their order, so moving a member or changing its material does not
    // trigger a rebuild.
    if (batch.seen != batch.members) {
      batch.members = batch.seen;
      build(batch);
    }
    for (const Group& g : batch.groups) visit(*batch.root, g);
    ++it;
  }
}

void StaticBatcher::build(Batch& batch) {
  // Vertices, centre and radius end up in the root's local space, which is why the visitor is
  // given the root too.
  glm::mat4 toRoot = glm::inverse(batch.root->transform().worldMatrix());
  std::map<decltype(lookOf(*batch.members.front())), std::pair<const MeshRenderer*, MeshData>> looks;
  for (const MeshRenderer* m : batch.members) {
    auto& [look, data] = looks[lookOf(*m)];
    // The first renderer with a look stands for the whole group, as the others share its material
    // values and shadow casting.
    if (!look) look = m;
    append(data, meshes_.data(*m), toRoot * m->gameObject()->transform().worldMatrix(), m->size);
  }
  batch.groups.clear();
  for (auto& [key, entry] : looks) {
    auto& [look, data] = entry;
    Group g;
    g.look = look;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const MeshData::Vertex& v : data.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    // The sphere encloses the bounding box: corners (0, 0, 0) and (2, 4, 4) give centre (1, 2, 2)
    // and radius 3.
    g.centre = (lo + hi) * 0.5f;
    g.radius = 0.5f * glm::length(hi - lo);
    g.gpu = std::make_unique<GpuMesh>(data);
    batch.groups.push_back(std::move(g));
  }
}

}  // namespace hs
