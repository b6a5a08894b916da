// Round parts that turn about their y axis: tyres, rims, sprockets, drums, cutter heads.
#include <algorithm>
#include <cmath>

#include "engine/render/parts/PartPieces.h"

namespace hs::parts {
namespace {

constexpr float kTau = 6.2831853f;

glm::vec3 radial(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// A block standing on a round surface at `angle`: from radius r0 out to r1,
// `along` wide round the circumference and spanning heights y0..y1, turned
// about its radial axis by `tilt` (tread lugs lean into a chevron).
void radialBlock(PartBuilder& b, float angle, float r0, float r1, float along, float y0, float y1, float tilt = 0.0f) {
  glm::vec3 d = radial(angle), t(-std::sin(angle), 0.0f, std::cos(angle)), up(0, 1, 0);
  glm::vec3 y = up * std::cos(tilt) + t * std::sin(tilt);
  glm::vec3 tt = glm::cross(d, y);
  glm::vec3 centre = d * ((r0 + r1) * 0.5f) + up * ((y0 + y1) * 0.5f);
  b.box(centre, glm::vec3((r1 - r0) * 0.5f, (y1 - y0) * 0.5f, along * 0.5f), glm::mat3(d, y, tt));
}

}  // namespace

// A tyre round the y axis: a bulging casing round a hole for the rim, and
// staggered tread lugs leaning into a chevron on the running face.
void tyre(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.z), W = 0.5f * size.y;
  float depth = std::min(PartShapes::param(p, "depth", 0.07f * R), 0.4f * R);
  float hole = std::clamp(PartShapes::param(p, "rim", 0.62f), 0.1f, 0.9f) * R;
  float body = R - depth;
  std::vector<glm::vec2> profile = {{hole, -0.86f * W}};
  for (int i = 0; i <= 2; ++i) {  // the sidewall bulge
    float a = 1.5708f * static_cast<float>(i) / 2.0f;
    profile.push_back({hole + (body - hole) * std::sin(a), -W + 0.14f * W * (1.0f - std::sin(a))});
  }
  profile.push_back({body, -0.9f * W});
  profile.push_back({body, 0.9f * W});
  for (int i = 2; i >= 0; --i) {
    float a = 1.5708f * static_cast<float>(i) / 2.0f;
    profile.push_back({hole + (body - hole) * std::sin(a), W - 0.14f * W * (1.0f - std::sin(a))});
  }
  profile.push_back({hole, 0.86f * W});
  profile.push_back({hole, -0.86f * W});  // the bead seat closes the ring
  b.lathe(profile, 20);
  int treads = PartShapes::count(p, "treads", 18, 4, 64);
  float pitch = kTau / static_cast<float>(treads);
  float along = 0.45f * pitch * R;
  float outer = std::sqrt(std::max(R * R - along * along * 0.25f, body * body));
  for (int i = 0; i < treads; ++i) {
    float a = pitch * static_cast<float>(i);
    radialBlock(b, a, body - 0.01f * R, outer, along, -0.88f * W, -0.04f * W, 0.35f);
    radialBlock(b, a + 0.5f * pitch, body - 0.01f * R, outer, along, 0.04f * W, 0.88f * W, -0.35f);
  }
}

// A steel wheel round the y axis: the barrel, a dished face each side and a
// hub with its ring of bolts.
void rim(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.z), W = 0.5f * size.y;
  float dish = std::clamp(PartShapes::param(p, "dish", 0.4f), 0.0f, 0.9f) * W;
  b.lathe({{0.0f, -0.75f * W},
           {0.28f * R, -0.75f * W},
           {0.34f * R, -dish},
           {0.86f * R, -dish},
           {0.9f * R, -W},
           {R, -W},
           {R, W},
           {0.9f * R, W},
           {0.86f * R, dish},
           {0.34f * R, dish},
           {0.28f * R, 0.75f * W},
           {0.0f, 0.75f * W}},
          16);
  int bolts = PartShapes::count(p, "bolts", 8, 0, 32);
  for (int i = 0; i < bolts; ++i) {
    glm::vec3 at = radial(kTau * static_cast<float>(i) / static_cast<float>(bolts)) * (0.2f * R);
    float r = std::min(0.035f * R, 0.3f * W);
    b.rod(at + glm::vec3(0, 0.7f * W, 0), at + glm::vec3(0, W, 0), r, 5);
    b.rod(at - glm::vec3(0, 0.7f * W, 0), at - glm::vec3(0, W, 0), r, 5);
  }
}

// A toothed wheel round the y axis (a crawler's drive sprocket).
void sprocket(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.z), W = 0.5f * size.y;
  b.lathe({{0.0f, -W},
           {0.3f * R, -W},
           {0.3f * R, -0.6f * W},
           {0.78f * R, -0.6f * W},
           {0.78f * R, 0.6f * W},
           {0.3f * R, 0.6f * W},
           {0.3f * R, W},
           {0.0f, W}},
          24);
  int teeth = PartShapes::count(p, "teeth", 11, 3, 48);
  for (int i = 0; i < teeth; ++i)
    radialBlock(b, kTau * static_cast<float>(i) / static_cast<float>(teeth), 0.7f * R, 0.97f * R,
                0.45f * kTau * R / static_cast<float>(teeth), -0.5f * W, 0.5f * W);
}

// A road roller's smooth drum with raised end rings and bolted end plates,
// so its turning shows.
void rollerDrum(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.z), W = 0.5f * size.y;
  b.lathe({{0.0f, -0.96f * W},
           {0.92f * R, -0.96f * W},
           {0.94f * R, -W},
           {R, -W},
           {R, -0.93f * W},
           {0.985f * R, -0.9f * W},
           {0.985f * R, 0.9f * W},
           {R, 0.93f * W},
           {R, W},
           {0.94f * R, W},
           {0.92f * R, 0.96f * W},
           {0.0f, 0.96f * W}},
          36);
  int bands = PartShapes::count(p, "bands", 6, 0, 24);
  for (int i = 0; i < bands; ++i) {
    glm::vec3 d = radial(kTau * static_cast<float>(i) / static_cast<float>(bands));
    for (float s : {-1.0f, 1.0f})
      b.strut(d * (0.2f * R) + glm::vec3(0, s * 0.97f * W, 0), d * (0.85f * R) + glm::vec3(0, s * 0.97f * W, 0),
              0.06f * R);
  }
}

// A road header's cutter: a rounded head on the y axis set with picks along a spiral.
void cutterHead(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.z), H = 0.5f * size.y;
  float body = 0.72f * R, shoulder = -0.3f * H, dome = 1.3f * H;
  std::vector<glm::vec2> profile = {{0.0f, -H}, {body, -H}};
  for (int i = 0; i <= 6; ++i) {
    float a = 1.5708f * static_cast<float>(i) / 6.0f;
    profile.push_back({body * std::cos(a), shoulder + dome * std::sin(a)});
  }
  b.lathe(profile, 24);
  auto surfaceAt = [&](float y) {
    if (y <= shoulder) return body;
    float u = std::min((y - shoulder) / dome, 1.0f);
    return body * std::sqrt(1.0f - u * u);
  };
  int picks = PartShapes::count(p, "picks", 40, 0, 200);
  for (int i = 0; i < picks; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(picks);
    float y = -0.85f * H + 1.5f * H * t;
    float surface = surfaceAt(y);
    glm::vec3 d = radial(2.39996f * static_cast<float>(i));  // the golden angle spreads them evenly
    float reach = std::min(surface + 0.25f * R, 0.98f * R);
    b.strut(d * (0.8f * surface) + glm::vec3(0, y, 0), d * reach + glm::vec3(0, y + 0.05f * H, 0), 0.07f * R);
  }
}

// A truck mixer's drum along z: pear-shaped, opening to the back (+z), with
// a spiral blade running round it so its turning shows.
void drum(PartBuilder& b, glm::vec3 size, const PartParams& p) {
  float R = 0.5f * std::min(size.x, size.y), H = 0.5f * size.z;
  std::vector<glm::vec2> profile = {
      {0.0f, -H},           {0.55f * R, -H},       {0.85f * R, -0.75f * H}, {0.94f * R, -0.35f * H},
      {0.9f * R, 0.1f * H}, {0.6f * R, 0.65f * H}, {0.32f * R, H},          {0.0f, H}};
  PartBuilder shell;
  shell.lathe(profile, 28);
  auto radiusAt = [&](float y) {
    for (size_t i = 0; i + 1 < profile.size(); ++i)
      if (y >= profile[i].y && y <= profile[i + 1].y) {
        float t = (y - profile[i].y) / std::max(profile[i + 1].y - profile[i].y, 1e-6f);
        return profile[i].x + (profile[i + 1].x - profile[i].x) * t;
      }
    return 0.0f;
  };
  int fins = PartShapes::count(p, "fins", 2, 0, 6);
  for (int f = 0; f < fins; ++f)
    for (int i = 0; i < 40; ++i) {
      float t = static_cast<float>(i) / 40.0f;
      float y = -0.8f * H + 1.5f * H * t;
      float a = kTau * (1.6f * t + static_cast<float>(f) / static_cast<float>(fins));
      float r = radiusAt(y);
      radialBlock(shell, a, r - 0.02f * R, std::min(r + 0.06f * R, R), 0.3f * R, y - 0.02f * H, y + 0.02f * H);
    }
  // Turned from the lathe's y axis onto z.
  MeshData& m = shell.data();
  std::uint32_t base = static_cast<std::uint32_t>(b.data().vertices.size());
  for (const MeshData::Vertex& v : m.vertices)
    b.vertex({v.position.x, v.position.z, v.position.y}, {v.normal.x, v.normal.z, v.normal.y});
  for (std::uint32_t i : m.indices) b.data().indices.push_back(base + i);
}

}  // namespace hs::parts
