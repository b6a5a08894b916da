// Crawler tracks: the loop of links and the frame with its wheels inside it.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"
#include "engine/render/parts/TrackPath.h"

namespace hs::parts {
namespace {

struct LinkSizes {
  float plate, grouser;
};

LinkSizes linkSizes(glm::vec3 size) { return {std::min(0.05f, 0.1f * size.y), std::min(0.04f, 0.08f * size.y)}; }

glm::vec3 at(float x, glm::vec2 yz) { return {x, yz.x, yz.y}; }

}  // namespace

TrackPath trackPath(glm::vec3 size) {
  LinkSizes s = linkSizes(size);
  return TrackPath::fitting(size, 0.5f * s.plate + s.grouser);
}

int trackLinks(glm::vec3 size, const PartParams& p) {
  float pitch = std::max(PartShapes::param(p, "pitch", 0.22f), 0.02f);
  return std::max(8, static_cast<int>(std::round(trackPath(size).length() / pitch)));
}

// Each link a plate with a grouser bar on its outside, set along the loop
// `phase` links on from the rest position; a shift by a whole link gives
// the same track, so a few phases between make it run smoothly.
void track(PartBuilder& b, glm::vec3 size, const PartParams& p, float phase) {
  LinkSizes s = linkSizes(size);
  TrackPath path = trackPath(size);
  int links = trackLinks(size, p);
  float pitch = path.length() / static_cast<float>(links);
  float half = 0.5f * size.x;
  for (int i = 0; i < links; ++i) {
    float along = pitch * (phase + static_cast<float>(i));
    glm::vec2 t = path.tangent(along), o = path.outward(along), c = path.point(along);
    glm::mat3 axes(glm::vec3(1, 0, 0), at(0, o), at(0, t));
    b.box(at(0, c), {half * 0.98f, 0.5f * s.plate, 0.44f * pitch}, axes);
    b.box(at(0, c + o * (0.5f * s.plate + 0.5f * s.grouser)), {half, 0.5f * s.grouser, 0.1f * pitch}, axes);
  }
}

// What the track runs round: an idler at the front, the toothed drive
// sprocket at the rear, bottom rollers and a side frame between them.
void trackFrame(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  LinkSizes s = linkSizes(size);
  TrackPath path = trackPath(size);
  float wheel = path.radius - 0.5f * s.plate;
  float half = 0.5f * path.straight, w = 0.4f * size.x;
  b.rod({-w, 0, half}, {w, 0, half}, wheel, 20);
  b.rod({-w, 0, -half}, {w, 0, -half}, 0.82f * wheel, 20);
  for (int i = 0; i < 12; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    glm::vec3 d(0, std::cos(a), std::sin(a));
    b.box(glm::vec3(0, 0, -half) + d * (0.86f * wheel), {0.55f * w, 0.12f * wheel, 0.1f * wheel},
          glm::mat3(glm::vec3(1, 0, 0), d, glm::cross(glm::vec3(1, 0, 0), d)));
  }
  b.box({0, -0.1f * wheel, 0}, {0.5f * w, 0.45f * wheel, std::max(half - 0.6f * wheel, 0.01f)});
  int rollers = std::clamp(static_cast<int>(PartShapes::param(p, "rollers", 4)), 0, 16);
  float rr = 0.28f * wheel, y = -path.radius + 0.5f * s.plate + rr;
  for (int i = 0; i < rollers; ++i) {
    float z = -half + 2.0f * half * (static_cast<float>(i) + 1.0f) / static_cast<float>(rollers + 1);
    b.rod({-0.8f * w, y, z}, {0.8f * w, y, z}, rr, 12);
  }
}

}  // namespace hs::parts
