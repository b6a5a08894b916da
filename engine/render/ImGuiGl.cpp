/*
 * Renders ImGui's draw data with one shader, one vertex array and two buffers that are refilled
 * for each draw list. The constructor needs a current ImGui context with its fonts added, since it
 * uploads their atlas and stores the texture name there. Each draw sets the GL state it relies on,
 * then walks the commands in order, because later ones blend over earlier ones.
 */
#include "engine/render/ImGuiGl.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

namespace hs {
namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas samples as white with coverage in alpha, so glyphs take the vertex colour; pictures
// are tinted by it.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

void* byteOffset(size_t bytes) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

ImGuiGl::ImGuiGl() {
  program_.build("imgui", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // Kept in the vertex array's state, so prepare() needn't bind the index buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: the four colour bytes reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "heavysite";
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // The atlas is only coverage: one byte a texel in GL, shown as white with
  // that coverage (a quarter of the memory of the RGBA copy ImGui can make).
  io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  glGenTextures(1, &font_);
  glBindTexture(GL_TEXTURE_2D, font_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  // Atlas rows are packed bytes. With the default alignment of 4, a width that isn't a multiple of
  // 4 would shear the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_)));
}

ImGuiGl::~ImGuiGl() {
  // Needs the ImGui context alive, and leaves no name of a deleted texture in the atlas.
  ImGui::GetIO().Fonts->SetTexID(nullptr);
  glDeleteTextures(1, &font_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteVertexArrays(1, &vao_);
}

// Blended over the picture, no depth, clipped per command; y runs down in ImGui.
void ImGuiGl::prepare(const ImDrawData& d, int width, int height) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  float left = d.DisplayPos.x, top = d.DisplayPos.y;
  program_.use();
  // Bottom and top are swapped to turn ImGui's downward y into GL's upward one.
  program_.set("uProjection", glm::ortho(left, left + d.DisplaySize.x, top + d.DisplaySize.y, top));
  program_.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);  // not part of the vertex array's state
}

void ImGuiGl::draw(const ImDrawData& d) {
  // Display size is in ImGui's units, the viewport in pixels: 800 units at scale 2 are 1600
  // pixels.
  int width = static_cast<int>(d.DisplaySize.x * d.FramebufferScale.x);
  int height = static_cast<int>(d.DisplaySize.y * d.FramebufferScale.y);
  if (width <= 0 || height <= 0 || d.CmdListsCount == 0) return;
  prepare(d, width, height);
  ImVec2 origin = d.DisplayPos, scale = d.FramebufferScale;
  GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < d.CmdListsCount; ++n) {
    const ImDrawList& list = *d.CmdLists[n];
    // Replaces the whole store for each list; draws already issued from the previous contents are
    // unaffected.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset callback is a marker value, not a function, so it must not be called.
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) prepare(d, width, height);
        else cmd.UserCallback(&list, &cmd);
        continue;
      }
      // Clip rectangles go from ImGui's units to pixels and are cut to the framebuffer, since a
      // negative scissor size is a GL error.
      float x0 = std::max((cmd.ClipRect.x - origin.x) * scale.x, 0.0f);
      float y0 = std::max((cmd.ClipRect.y - origin.y) * scale.y, 0.0f);
      float x1 = std::min((cmd.ClipRect.z - origin.x) * scale.x, static_cast<float>(width));
      float y1 = std::min((cmd.ClipRect.w - origin.y) * scale.y, static_cast<float>(height));
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // Scissor rows count from the bottom: with height 600, a clip from 100 to 150 starts at row
      // 450 and is 50 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
      // The offset counts indices but GL wants bytes: 6 two-byte indices are 12.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     byteOffset(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  // A scissor left on would also clip later clears. Depth testing and culling stay off, so a pass
  // that needs them must enable them.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace hs
