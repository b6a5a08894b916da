#pragma once
#include "engine/render/MeshLibrary.h"
#include "engine/render/SceneView.h"
#include "engine/render/ShaderProgram.h"

namespace hs {

// Draws the Outline effect: around every mesh of an object with an enabled
// Outline (its own and its children's), a band of the outline's colour and
// width (pixels at 720 lines, scaled to the frame's height).
class OutlineRenderer {
public:
  OutlineRenderer();
  // Returns the number of meshes outlined. Call after the opaque pass, with
  // depth testing on.
  int draw(const SceneView& view, glm::ivec2 frameSize, MeshLibrary& meshes);

private:
  ShaderProgram program_;
};

}  // namespace hs
