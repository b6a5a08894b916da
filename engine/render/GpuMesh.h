#pragma once
#include "engine/render/Gl.h"
#include "engine/render/MeshData.h"

namespace hs {

// A primitive's triangles in GL buffers: position at attribute 0, normal at 1.
class GpuMesh {
public:
  explicit GpuMesh(const MeshData& data);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  void draw() const;
  // Draws of any mesh so far: a frame's count, whichever pass drew them.
  static long draws();
  int triangleCount() const { return count_ / 3; }

private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace hs
