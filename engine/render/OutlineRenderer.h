#pragma once
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneView.h"
#include "engine/render/ShaderProgram.h"

namespace hs {

class MeshRenderer;

// Draws the Outline effect: around an object with an enabled Outline (its
// own meshes and its children's, taken together), a band of the outline's
// colour and width (pixels at 720 lines, scaled to the frame's height). The
// frame needs a stencil buffer, cleared with the depth.
class OutlineRenderer {
public:
  OutlineRenderer();
  // Returns the number of meshes outlined. Call after the opaque pass, with
  // depth testing on.
  int draw(const SceneView& view, glm::ivec2 frameSize, MeshLibrary& meshes);

private:
  void begin(const SceneView& view, glm::ivec2 frameSize);
  void drawParts(const std::vector<MeshRenderer*>& parts, MeshLibrary& meshes);

  ShaderProgram program_;
};

}  // namespace hs
