#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/MeshData.h"

namespace hs {

// Named numbers a prefab gives a built part ("radius": 0.1, "treads": 18);
// each shape reads its own and takes a default for the rest.
using PartParams = std::map<std::string, float>;

// The machine and site parts built from a few numbers instead of drawn:
//   roundedBox   radius, segments (1 chamfers the edges)
//   counterweight  slabs, radius
//   cabFrame     sill (share of the height under the windows), pillar, radius
//   tyre         (axis y) treads, rim (share of the diameter), depth
//   rim          (axis y) bolts, dish
//   sprocket     (axis y) teeth
//   track        (loop in y-z) pitch; its links sit `phase` links on along the loop
//   trackFrame   (y-z) rollers
//   lattice      (along z, or along `axis` 0 x / 1 y) bays, chord
//   ladder       (along y) rung
//   railing      (along x) posts
//   bucket       (open toward +z) teeth, plate
//   forks        (tines along +z) tines, plate
//   lamp         (shines toward +z)
//   drum         (axis z) fins: a mixer drum with its spiral blade
//   cutterHead   (axis y) picks
//   rollerDrum   (axis y) bands
//   container    (along x, doors at +x) ribs
//   cabin, cabinGlass  (along x, openings on +z) windows
//   barrier      (along x)
//   lampPost     (up y, arm toward +z) pole
//   pipeStack    (along z) pipes
//   barStack     (along z) bars, layers, profile (0 square, 1 rail, 2 I-beam)
//   sleeperStack layers, sleepers
//   palletStack  layers
//   trackPanel   (along z) gauge, rail (height), pitch, parts (1 sleepers, 2 rails, 3 both)
//   rail         (along z)        sleeper (along x) gauge
//   ballast      (along z) top (share of the width)
//   pavedStrip   (across x) edge  roadMarkings (along z) start, period, dash, dashes, line, edge
//   formwork     board            rebarMesh spacing     castWall (along x) ties
//   relief       flatX, flatZ, margin, seed, cells: the ground's height field (engine/terrain/Relief)
//   trunk, crown (lumps, seed), conifer (tiers)   (up y)
//   tunnelLining (along z) spring (share of the height), segments, ring, rib:
//                only its inside faces, so a camera above looks in
//   cableTray    (along z) cables, bracket
//   stairs       (rising toward +z) steps
//   portal       (wall in x-y) opening (share of the width), spring, crown
// Like the primitives each fills the unit box and is scaled by its size.
struct PartShapes {
  static bool known(std::string_view shape);
  // Shapes whose links move: their mesh depends on a phase.
  static bool phased(std::string_view shape);
  static MeshData build(std::string_view shape, glm::vec3 size, const PartParams& params = {}, float phase = 0.0f);
  // How many links a phased part's loop has moved on after `metres`.
  static float phase(std::string_view shape, glm::vec3 size, const PartParams& params, float metres);
  static float param(const PartParams& params, const char* name, float fallback);
  // A whole number of pieces (bolts, bars, ...), kept within lo..hi.
  static int count(const PartParams& params, const char* name, float fallback, int lo, int hi);
};

}  // namespace hs
