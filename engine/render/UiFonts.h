#pragma once
#include <string>
#include <vector>

struct ImFont;

namespace hs {

// The UI's fonts in the ImGui atlas: a regular and a bold face at a few
// sizes, so any text size draws from a bitmap near its own size (sharp at
// 720p and 1080p). Falls back to ImGui's built-in font, drawn twice for
// bold, when the system fonts are missing.
class UiFonts {
public:
  // Adds the faces to the current ImGui context's atlas; call before the
  // GL backend builds the font texture. Each font file is read once and its
  // bytes shared by every size of that face.
  void load();
  // Once the atlas is in a GL texture: frees its pixels and the font files'
  // bytes (the glyph tables the text is laid out with stay).
  void releaseSources();

  struct Choice {
    ImFont* font = nullptr;
    bool fakeBold = false;  // draw twice, a pixel apart
  };
  // The face to draw `pixels`-high text with.
  Choice pick(float pixels, bool bold) const;
  bool trueType() const { return !regular_.empty(); }

private:
  struct Face {
    float size;
    ImFont* font;
  };
  static ImFont* nearest(const std::vector<Face>& faces, float pixels);
  std::vector<Face> regular_, bold_;
  std::vector<std::string> files_;  // the font files' bytes, until the atlas is built
  ImFont* fallback_ = nullptr;
};

}  // namespace hs
