/*
 * Turns a shape's name, size and named numbers into a mesh by looking the name up in one table of
 * builder functions. A build makes a fresh PartBuilder, lets the chosen function add its pieces,
 * and returns what finish makes of them. Moving shapes also take a phase, which callers first work
 * out from the distance travelled and then pass to build. The table is the only state kept between
 * calls.
 */
#include "engine/render/parts/PartShapes.h"

#include <algorithm>
#include <functional>

#include "engine/render/parts/PartPieces.h"

namespace hs {
namespace {

using Build = std::function<void(PartBuilder&, glm::vec3, const PartParams&, float)>;

// Adapts a builder that takes no phase to the table's common signature by dropping the fourth
// argument. F is a template argument, so the lambda captures nothing.
template <void (*F)(PartBuilder&, glm::vec3, const PartParams&)>
Build still() {
  return [](PartBuilder& b, glm::vec3 s, const PartParams& p, float) { F(b, s, p); };
}

// Filled on the first call and constant afterwards. std::less<> lets a string_view be looked up
// without making a std::string.
const std::map<std::string, Build, std::less<>>& builders() {
  static const std::map<std::string, Build, std::less<>> table = {
      {"roundedBox", still<parts::roundedBox>()},
      {"counterweight", still<parts::counterweight>()},
      {"cabFrame", still<parts::cabFrame>()},
      {"tyre", still<parts::tyre>()},
      {"rim", still<parts::rim>()},
      {"sprocket", still<parts::sprocket>()},
      {"rollerDrum", still<parts::rollerDrum>()},
      {"track", parts::track},
      {"trackFrame", still<parts::trackFrame>()},
      {"lattice", still<parts::lattice>()},
      {"ladder", still<parts::ladder>()},
      {"railing", still<parts::railing>()},
      {"bucket", still<parts::bucket>()},
      {"forks", still<parts::forks>()},
      {"lamp", still<parts::lamp>()},
      {"drum", still<parts::drum>()},
      {"cutterHead", still<parts::cutterHead>()},
      {"container", still<parts::container>()},
      {"cabin", still<parts::cabin>()},
      {"cabinGlass", still<parts::cabinGlass>()},
      {"barrier", still<parts::barrier>()},
      {"lampPost", still<parts::lampPost>()},
      {"fence", still<parts::fence>()},
      {"pipeStack", still<parts::pipeStack>()},
      {"barStack", still<parts::barStack>()},
      {"sleeperStack", still<parts::sleeperStack>()},
      {"palletStack", still<parts::palletStack>()},
      {"trackPanel", still<parts::trackPanel>()},
      {"rail", still<parts::rail>()},
      {"sleeper", still<parts::sleeper>()},
      {"ballast", still<parts::ballast>()},
      {"pavedStrip", still<parts::pavedStrip>()},
      {"roadMarkings", still<parts::roadMarkings>()},
      {"formwork", still<parts::formwork>()},
      {"rebarMesh", still<parts::rebarMesh>()},
      {"castWall", still<parts::castWall>()},
      {"relief", still<parts::relief>()},
      {"trunk", still<parts::trunk>()},
      {"crown", still<parts::crown>()},
      {"conifer", still<parts::conifer>()},
      {"tunnelLining", still<parts::tunnelLining>()},
      {"cableTray", still<parts::cableTray>()},
      {"stairs", still<parts::stairs>()},
      {"portal", still<parts::portal>()},
  };
  return table;
}

}  // namespace

bool PartShapes::known(std::string_view shape) { return builders().count(shape) > 0; }

// Must agree with the table: a shape entered there without still() needs naming here too, or
// phase() gives 0 for it and its links stand still.
bool PartShapes::phased(std::string_view shape) { return shape == "track"; }

float PartShapes::phase(std::string_view shape, glm::vec3 size, const PartParams& params, float metres) {
  if (!phased(shape)) return 0.0f;
  size = glm::abs(size);
  // Metres times links per metre: with 40 links on a 10 m loop, 0.5 m gives 2. The result isn't
  // wrapped to one turn, and negative metres give a negative phase.
  return metres * static_cast<float>(parts::trackLinks(size, params)) / parts::trackPath(size).length();
}

float PartShapes::param(const PartParams& params, const char* name, float fallback) {
  auto it = params.find(name);
  return it == params.end() ? fallback : it->second;
}

// The fraction is cut off, not rounded, so 3.9 gives 3. The fallback is clamped as well; lo must
// not exceed hi.
int PartShapes::count(const PartParams& params, const char* name, float fallback, int lo, int hi) {
  return std::clamp(static_cast<int>(param(params, name, fallback)), lo, hi);
}

MeshData PartShapes::build(std::string_view shape, glm::vec3 size, const PartParams& params, float phase) {
  auto it = builders().find(shape);
  // An unknown name yields a plain box, not an error; callers who need to tell the difference ask
  // known() first.
  if (it == builders().end()) return MeshData::primitive("box");
  PartBuilder b;
  // Builders halve the size into extents, so they get it without signs, while finish gets the
  // signed size.
  it->second(b, glm::abs(size), params, phase);
  return b.finish(size);
}

}  // namespace hs
