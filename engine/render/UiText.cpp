/*
 * Fits a string into a box and draws it line by line through ImGui. draw() asks the cache for a
 * finished layout and runs layout() only on a miss; layout() has fitSize() search for a size, then
 * wraps again at that size and records each line's width. Wrapping and fitting take the width
 * measure as a function, so they need no font themselves.
 */
#include "engine/render/UiText.h"

#include <imgui.h>

#include <sstream>

#include "engine/render/UiPaint.h"

namespace hs::UiText {
namespace {

constexpr float kLineHeight = 1.12f;  // of the text size

}  // namespace

std::vector<std::string> wrap(const std::string& text, float width,
                              const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::string line;
    std::istringstream words(paragraph);
    for (std::string word; words >> word;) {
      std::string candidate = line.empty() ? word : line + " " + word;
      // The first word is taken even when it is too wide, so no empty line is pushed ahead of it.
      if (!line.empty() && measure(candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  // getline() yields nothing after a final newline, so the empty last line is added here: "a\n"
  // gives "a" and "".
  if (!text.empty() && text.back() == '\n') lines.push_back("");
  return lines;
}

float fitSize(const std::string& text, float width, float height, float size,
              const std::function<float(const std::string&)>& measure) {
  auto fits = [&](float s) {
    float scale = s / size;
    // `measure` works at `size`, so the box is scaled instead of the text: at half size, a width
    // of 100 wraps as 200.
    std::vector<std::string> lines = wrap(text, width / scale, measure);
    for (const std::string& line : lines)
      if (measure(line) * scale > width + 0.5f) return false;
    return lines.size() <= 1 || static_cast<float>(lines.size()) * s * kLineHeight <= height + 0.5f;
  };
  if (fits(size)) return size;
  float lo = 0.5f * size, hi = size;
  // Half size is the floor and is returned even when the text still overflows there.
  if (!fits(lo)) return lo;
  // `lo` has passed and `hi` has failed throughout. Eight halvings shrink the gap from size / 2 to
  // size / 512, for size 32 from 16 to 0.0625.
  for (int i = 0; i < 8; ++i) {
    float mid = 0.5f * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

TextLayout layout(const UiFonts& fonts, const std::string& text, float width, float height, float asked, bool bold) {
  ImFont* askedFont = fonts.pick(asked, bold).font;
  TextLayout out;
  out.size = fitSize(text, width, height, asked,
                     [&](const std::string& s) { return askedFont->CalcTextSizeA(asked, 1e9f, 0.0f, s.c_str()).x; });
  out.face = fonts.pick(out.size, bold);
  auto measure = [&](const std::string& s) { return out.face.font->CalcTextSizeA(out.size, 1e9f, 0.0f, s.c_str()).x; };
  out.lines = wrap(text, width, measure);
  for (const std::string& line : out.lines) out.widths.push_back(measure(line));
  return out;
}

void draw(ImDrawList* list, const UiFonts& fonts, UiTextCache& cache, const std::string& text, const Rect& r,
          float asked, glm::vec4 colour, const std::string& alignment, bool bold) {
  if (text.empty() || asked <= 0.5f || colour.a <= 0.0f) return;
  // Position, colour and alignment are not in the key because the layout doesn't depend on them,
  // so moving or fading text reuses its entry.
  const TextLayout& laid = cache.get({text, r.width, r.height, asked, bold},
                                     [&] { return layout(fonts, text, r.width, r.height, asked, bold); });
  const float size = laid.size;
  ImFont* font = laid.face.font;
  float lineHeight = size * kLineHeight;
  float y = r.y + 0.5f * (r.height - lineHeight * static_cast<float>(laid.lines.size()));
  float luminance = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
  unsigned int shadow = UiPaint::colour(glm::vec4(0, 0, 0, 0.45f * colour.a));
  unsigned int ink = UiPaint::colour(colour);
  float drop = std::max(1.0f, size * 0.05f);
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    const std::string& line = laid.lines[i];
    float w = laid.widths[i];
    float x = alignment == "left" ? r.x : alignment == "right" ? r.x + r.width - w : r.x + 0.5f * (r.width - w);
    // Only the drawn position is rounded; `y` keeps its fraction, so rounding errors don't add up
    // over the lines.
    ImVec2 at(std::round(x), std::round(y));
    if (luminance > 0.6f) list->AddText(font, size, ImVec2(at.x + drop * 0.5f, at.y + drop), shadow, line.c_str());
    list->AddText(font, size, at, ink, line.c_str());
    if (laid.face.fakeBold) list->AddText(font, size, ImVec2(at.x + 1.0f, at.y), ink, line.c_str());
    y += lineHeight;
  }
}

}  // namespace hs::UiText
