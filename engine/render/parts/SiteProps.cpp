// What stands about a building site: containers, cabins, barriers, lamp posts, fences.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {

// A shipping container along x: corner posts and rails round a shell whose
// long sides are corrugated by `ribs` upright ribs, a plain end at -x and
// two doors at +x with their locking bars.
void container(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float frame = std::min(0.14f, 0.06f * size.y), rib = std::min(0.04f, 0.03f * size.z);
  b.box({0, 0, 0}, {h.x - 0.3f * frame, h.y - 0.4f * frame, h.z - rib});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      b.box({sx * (h.x - 0.5f * frame), 0, sz * (h.z - 0.5f * frame)}, glm::vec3(0.5f * frame, h.y, 0.5f * frame));
  for (float sy : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f})
      b.box({0, sy * (h.y - 0.5f * frame), sz * (h.z - 0.5f * frame)}, {h.x, 0.5f * frame, 0.5f * frame});
    for (float sx : {-1.0f, 1.0f})
      b.box({sx * (h.x - 0.5f * frame), sy * (h.y - 0.5f * frame), 0}, {0.5f * frame, 0.5f * frame, h.z});
  }
  int ribs = std::clamp(static_cast<int>(PartShapes::param(p, "ribs", std::round(size.x / 0.28f))), 0, 80);
  float inner = h.x - frame, pitch = ribs > 0 ? 2.0f * inner / static_cast<float>(ribs) : 0.0f;
  for (int i = 0; i < ribs; ++i) {
    float x = -inner + pitch * (static_cast<float>(i) + 0.5f);
    for (float sz : {-1.0f, 1.0f}) b.box({x, 0, sz * (h.z - 0.5f * rib)}, {0.22f * pitch, h.y - frame, 0.5f * rib});
  }
  // The doors' seam and four locking bars standing proud of the door end.
  float bar = std::min(0.025f, 0.02f * size.z), x = h.x - 0.3f * frame + bar;
  b.box({x - 0.5f * bar, 0, 0}, {0.5f * bar, h.y - frame, 0.4f * bar});
  for (float z : {-0.75f, -0.3f, 0.3f, 0.75f})
    b.rod({x, -h.y + frame, z * (h.z - frame)}, {x, h.y - frame, z * (h.z - frame)}, bar, 6);
}

std::vector<CabinOpening> cabinOpenings(glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  std::vector<CabinOpening> out;
  float floor = std::min(0.25f, 0.1f * size.y), doorWidth = std::min(0.9f, 0.3f * size.x);
  bool door = size.x > 2.5f && size.y > 2.2f;
  if (door)
    out.push_back({{h.x - 0.7f - 0.5f * doorWidth, -h.y + floor + 0.5f * (size.y - 0.55f - floor)},
                   {0.5f * doorWidth, 0.5f * (size.y - 0.55f - floor)},
                   true});
  int windows = std::clamp(static_cast<int>(PartShapes::param(p, "windows", std::floor(size.x / 2.2f))), 0, 12);
  float right = door ? h.x - 1.0f - doorWidth : h.x - 0.3f, left = -h.x + 0.3f;
  float slot = windows > 0 ? (right - left) / static_cast<float>(windows) : 0.0f;
  for (int i = 0; i < windows; ++i)
    out.push_back({{left + slot * (static_cast<float>(i) + 0.5f), 0.12f * size.y},
                   {std::min(0.6f, 0.35f * slot), 0.2f * size.y},
                   false});
  return out;
}

// A site cabin along x, its windows and door on the +z side: skids under
// it, corner posts, a roof with an overhang, frames round the openings and
// a door leaf. The glass is its own part (cabinGlass), so it can shine.
void cabin(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float skid = std::min(0.15f, 0.06f * size.y), roof = std::min(0.14f, 0.06f * size.y), post = 0.1f, wall = 0.06f;
  for (float sz : {-0.6f, 0.6f}) b.box({0, -h.y + 0.5f * skid, sz * h.z}, {h.x - post, 0.5f * skid, 0.08f});
  b.box({0, skid * 0.5f - 0.5f * roof, 0}, {h.x - wall, h.y - 0.5f * skid - 0.5f * roof, h.z - wall});
  b.box({0, h.y - 0.5f * roof, 0}, {h.x, 0.5f * roof, h.z});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      b.box({sx * (h.x - wall - 0.5f * post), 0.5f * skid, sz * (h.z - 0.5f * post)},
            {0.5f * post, h.y - 0.5f * skid, 0.5f * post});
  float face = h.z - wall, rim = 0.07f;
  for (const CabinOpening& o : cabinOpenings(size, p)) {
    glm::vec3 c(o.centre.x, o.centre.y, face + 0.5f * rim);
    b.box(c + glm::vec3(0, o.half.y, 0), {o.half.x + rim, 0.5f * rim, 0.5f * rim});
    b.box(c - glm::vec3(0, o.half.y, 0), {o.half.x + rim, 0.5f * rim, 0.5f * rim});
    for (float s : {-1.0f, 1.0f}) b.box(c + glm::vec3(s * o.half.x, 0, 0), {0.5f * rim, o.half.y, 0.5f * rim});
    if (o.door)
      b.box({o.centre.x, o.centre.y, face + 0.25f * rim}, {o.half.x - 0.5f * rim, o.half.y - 0.5f * rim, 0.25f * rim});
  }
}

// The panes of a cabin's windows, laid out as cabin lays its frames.
void cabinGlass(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float face = 0.5f * size.z - 0.06f;
  for (const CabinOpening& o : cabinOpenings(size, p))
    if (!o.door) b.box({o.centre.x, o.centre.y, face + 0.01f}, {o.half.x, o.half.y, 0.01f});
}

// A road barrier along x: a board across the top third on two A-frame feet.
void barrier(PartBuilder& b, glm::vec3 size, const PartParams&) {
  glm::vec3 h = size * 0.5f;
  float board = 0.35f * size.y, leg = std::min(0.06f, 0.2f * size.z);
  b.box({0, h.y - 0.5f * board, 0}, {h.x, 0.5f * board, 0.2f * h.z});
  b.box({0, -h.y + 0.55f * size.y, 0}, {h.x - 0.3f, 0.08f * size.y, 0.15f * h.z});
  for (float sx : {-1.0f, 1.0f}) {
    float x = sx * (h.x - 0.35f);
    for (float sz : {-1.0f, 1.0f}) b.strut({x, -h.y + 0.5f * leg, sz * (h.z - 0.5f * leg)}, {x, h.y - board, 0}, leg);
    b.box({x, -h.y + 0.5f * leg, 0}, {2.0f * leg, 0.5f * leg, h.z});
  }
}

// A street lamp: a tapered pole on a base plate up y, an outreach arm at the
// top toward +z with the lamp's housing at its end.
void lampPost(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  float r = std::min(h.x, 0.5f * PartShapes::param(p, "pole", 0.2f));
  float arm = std::max(size.z - 2.0f * r, 0.0f), base = std::min(0.2f, 0.04f * size.y);
  float poleZ = -h.z + r * 1.6f;
  b.box({0, -h.y + 0.5f * base, poleZ}, {std::min(h.x, 1.6f * r), 0.5f * base, 1.6f * r});
  PartBuilder pole;
  pole.lathe({{r, -h.y + base}, {0.6f * r, h.y - 0.5f * r}}, 10);
  b.add(pole, glm::mat3(1.0f), {0, 0, poleZ});
  if (arm <= 0.0f) return;
  b.strut({0, h.y - 0.5f * r, poleZ}, {0, h.y - 0.5f * r, h.z - 0.6f * r}, 0.6f * r);
  b.box({0, h.y - 0.5f * r - 0.06f, h.z - 0.3f},
        {h.x, 0.08f, 0.3f});  // the lamp's housing; its lens is a part of its own
}

FenceLayout fenceLayout(glm::vec3 size, const PartParams& p) {
  FenceLayout f;
  glm::vec3 h = size * 0.5f;
  f.post = std::min({f.post, 0.5f * size.x, size.z});
  int bays = std::max(1, static_cast<int>(std::ceil(size.x / std::max(PartShapes::param(p, "pitch", 3.5f), 0.5f))));
  float bay = size.x / static_cast<float>(bays), spacing = std::max(PartShapes::param(p, "wire", 0.25f), 0.05f);
  for (int k = 0; k <= bays; ++k)
    f.posts.push_back(std::clamp(-h.x + bay * static_cast<float>(k), -h.x + 0.5f * f.post, h.x - 0.5f * f.post));
  for (int k = 0; k < bays; ++k) {
    float open = f.posts[k + 1] - f.posts[k] - f.post;
    int n = std::max(0, static_cast<int>(open / spacing));
    for (int i = 1; i <= n; ++i)
      f.wires.push_back(f.posts[k] + 0.5f * f.post + open * static_cast<float>(i) / static_cast<float>(n + 1));
  }
  float bottom = -h.y + f.foot + 0.1f * size.y, top = h.y - 0.5f * f.post;
  f.rails = {bottom, 0.5f * (bottom + top), top};
  return f;
}

// A mesh fence along x: square posts on base plates, a bottom, middle and
// top rail, and between them thin upright and level wires one sees through.
void fence(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  glm::vec3 h = size * 0.5f;
  FenceLayout f = fenceLayout(size, p);
  float plate = std::min(0.1f, h.z), wire = 0.012f, rail = 0.5f * f.post;
  for (float x : f.posts) {
    b.box({x, 0.5f * f.foot, 0}, {0.5f * f.post, h.y - 0.5f * f.foot, 0.5f * f.post});
    b.box({x, -h.y + 0.5f * f.foot, 0}, {std::min(2.0f * f.post, plate), 0.5f * f.foot, plate});
  }
  for (float y : f.rails) b.box({0, y, 0}, {h.x, 0.5f * rail, 0.5f * rail});
  // A wire is a flat strip seen from both sides.
  auto strip = [&](glm::vec3 a, glm::vec3 c) {
    b.face({a.x, a.y, 0}, {c.x, a.y, 0}, {c.x, c.y, 0}, {a.x, c.y, 0});
    b.face({a.x, c.y, 0}, {c.x, c.y, 0}, {c.x, a.y, 0}, {a.x, a.y, 0});
  };
  for (float x : f.wires) strip({x - wire, f.rails.front(), 0}, {x + wire, f.rails.back(), 0});
  for (float y = f.rails.front() + 0.25f; y < f.rails.back() - 0.05f; y += 0.25f)
    strip({-h.x, y - wire, 0}, {h.x, y + wire, 0});
}

}  // namespace hs::parts
