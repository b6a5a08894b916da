#pragma once
#include "engine/render/parts/PartBuilder.h"
#include "engine/render/parts/PartShapes.h"
#include "engine/render/parts/TrackPath.h"

// The builders behind PartShapes, one per shape, grouped by kind in their
// own files. Each builds in metres inside [-size/2, size/2].
namespace hs::parts {

void roundedBox(PartBuilder& b, glm::vec3 centre, glm::vec3 half, float radius, int segments);

void roundedBox(PartBuilder& b, glm::vec3 size, const PartParams& p);
void counterweight(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cabFrame(PartBuilder& b, glm::vec3 size, const PartParams& p);

void tyre(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rim(PartBuilder& b, glm::vec3 size, const PartParams& p);
void sprocket(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rollerDrum(PartBuilder& b, glm::vec3 size, const PartParams& p);

void track(PartBuilder& b, glm::vec3 size, const PartParams& p, float phase);
TrackPath trackPath(glm::vec3 size);
int trackLinks(glm::vec3 size, const PartParams& p);
void trackFrame(PartBuilder& b, glm::vec3 size, const PartParams& p);

void lattice(PartBuilder& b, glm::vec3 size, const PartParams& p);
void ladder(PartBuilder& b, glm::vec3 size, const PartParams& p);
void railing(PartBuilder& b, glm::vec3 size, const PartParams& p);

void bucket(PartBuilder& b, glm::vec3 size, const PartParams& p);
void forks(PartBuilder& b, glm::vec3 size, const PartParams& p);
void lamp(PartBuilder& b, glm::vec3 size, const PartParams& p);
void drum(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cutterHead(PartBuilder& b, glm::vec3 size, const PartParams& p);

// A window or door on a cabin's +z side: its centre (x, y) and half sizes.
struct CabinOpening {
  glm::vec2 centre, half;
  bool door = false;
};
std::vector<CabinOpening> cabinOpenings(glm::vec3 size, const PartParams& p);

void container(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cabin(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cabinGlass(PartBuilder& b, glm::vec3 size, const PartParams& p);
void barrier(PartBuilder& b, glm::vec3 size, const PartParams& p);
void lampPost(PartBuilder& b, glm::vec3 size, const PartParams& p);

// Where a fence along x puts its posts (a bay at most `pitch` long), the
// upright wires of its mesh panels (`wire` apart) and its rails (heights).
struct FenceLayout {
  std::vector<float> posts, wires, rails;
  float post = 0.06f, foot = 0.02f;
};
FenceLayout fenceLayout(glm::vec3 size, const PartParams& p);
void fence(PartBuilder& b, glm::vec3 size, const PartParams& p);

void pipeStack(PartBuilder& b, glm::vec3 size, const PartParams& p);
void barStack(PartBuilder& b, glm::vec3 size, const PartParams& p);
void sleeperStack(PartBuilder& b, glm::vec3 size, const PartParams& p);
void palletStack(PartBuilder& b, glm::vec3 size, const PartParams& p);
// The height of one layer of bars in a stack on `bearer` with `batten` between the layers.
float stackLayerHeight(glm::vec3 size, int layers, float bearer, float batten);

// Where a track panel puts its sleepers and rails.
struct TrackLayout {
  float gauge = 1.5f, railHeight = 0.12f, sleeperHeight = 0.14f, pitch = 0.65f;
  int sleepers = 1;
};
TrackLayout trackLayout(glm::vec3 size, const PartParams& p);
void trackPanel(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rail(PartBuilder& b, glm::vec3 size, const PartParams& p);
void sleeper(PartBuilder& b, glm::vec3 size, const PartParams& p);
void ballast(PartBuilder& b, glm::vec3 size, const PartParams& p);
void pavedStrip(PartBuilder& b, glm::vec3 size, const PartParams& p);
void roadMarkings(PartBuilder& b, glm::vec3 size, const PartParams& p);
void formwork(PartBuilder& b, glm::vec3 size, const PartParams& p);
void rebarMesh(PartBuilder& b, glm::vec3 size, const PartParams& p);
void castWall(PartBuilder& b, glm::vec3 size, const PartParams& p);

void relief(PartBuilder& b, glm::vec3 size, const PartParams& p);

void trunk(PartBuilder& b, glm::vec3 size, const PartParams& p);
void crown(PartBuilder& b, glm::vec3 size, const PartParams& p);
void conifer(PartBuilder& b, glm::vec3 size, const PartParams& p);
void tunnelLining(PartBuilder& b, glm::vec3 size, const PartParams& p);
void cableTray(PartBuilder& b, glm::vec3 size, const PartParams& p);
void stairs(PartBuilder& b, glm::vec3 size, const PartParams& p);
void portal(PartBuilder& b, glm::vec3 size, const PartParams& p);

}  // namespace hs::parts
