#include "engine/render/UiFonts.h"

#include <imgui.h>

#include <filesystem>

#include "engine/platform/Log.h"

namespace hs {
namespace {

const char* const kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf"};
const char* const kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
const float kSizes[] = {18, 26, 36, 52, 76};

template <size_t N>
const char* firstExisting(const char* const (&paths)[N]) {
  for (const char* p : paths)
    if (std::filesystem::exists(p)) return p;
  return nullptr;
}

}  // namespace

void UiFonts::load() {
  ImGuiIO& io = ImGui::GetIO();
  // The console overlay and the fallback use ImGui's own font.
  fallback_ = io.Fonts->AddFontDefault();
  const char* regular = firstExisting(kRegular);
  const char* bold = firstExisting(kBold);
  if (!regular) {
    Log::info("No DejaVu Sans font found; the UI uses the built-in font");
    return;
  }
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0};  // Latin-1 and the bullet
  for (float size : kSizes) {
    ImFontConfig cfg;
    cfg.OversampleH = size < 30 ? 2 : 1;  // big glyphs need no subpixel help
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    regular_.push_back({size, io.Fonts->AddFontFromFileTTF(regular, size, &cfg, ranges)});
    if (bold) bold_.push_back({size, io.Fonts->AddFontFromFileTTF(bold, size, &cfg, ranges)});
  }
}

ImFont* UiFonts::nearest(const std::vector<Face>& faces, float pixels) {
  // The smallest face that is not much smaller than asked; scaling down stays sharp.
  for (const Face& f : faces)
    if (f.size >= pixels * 0.92f) return f.font;
  return faces.back().font;
}

UiFonts::Choice UiFonts::pick(float pixels, bool bold) const {
  if (regular_.empty()) return {fallback_ ? fallback_ : ImGui::GetFont(), bold};
  if (bold && !bold_.empty()) return {nearest(bold_, pixels), false};
  return {nearest(regular_, pixels), bold};
}

}  // namespace hs
