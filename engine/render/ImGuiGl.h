#pragma once
#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"

struct ImDrawData;

namespace hs {

// Draws ImGui's draw lists (the game's widgets and the console) with the
// renderer's own GL code, the same on GL 3.3 core and GLES 3.0: the packaged
// ImGui backend is built for desktop GL and calls what GLES lacks. Texture
// ids in the lists are GL texture names; the font atlas of the current ImGui
// context is uploaded when this is made.
class ImGuiGl {
public:
  ImGuiGl();
  ~ImGuiGl();
  ImGuiGl(const ImGuiGl&) = delete;
  ImGuiGl& operator=(const ImGuiGl&) = delete;

  // Into the bound framebuffer, over what is there.
  void draw(const ImDrawData& data);

private:
  void prepare(const ImDrawData& data, int width, int height);

  ShaderProgram program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, font_ = 0;
};

}  // namespace hs
