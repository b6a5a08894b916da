#include "engine/render/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

std::string readFile(const char* path) {
  if (!path) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void UiFonts::load() {
  ImGuiIO& io = ImGui::GetIO();
  // The console overlay and the fallback use ImGui's own font.
  fallback_ = io.Fonts->AddFontDefault();
  files_.assign({readFile(firstExisting(kRegular)), readFile(firstExisting(kBold))});
  std::string& regular = files_[0];
  std::string& bold = files_[1];
  if (regular.empty()) {
    Log::info("No DejaVu Sans font found; the UI uses the built-in font");
    files_.clear();
    return;
  }
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0};  // Latin-1 and the bullet
  auto add = [&](std::string& file, float size) {
    ImFontConfig cfg;
    cfg.OversampleH = size < 30 ? 2 : 1;  // big glyphs need no subpixel help
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    cfg.FontDataOwnedByAtlas = false;
    ImFont* font = io.Fonts->AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), size, &cfg, ranges);
    // The atlas takes a copy of data it does not own; every size of a face
    // reads the one copy kept here instead.
    ImFontConfig& added = io.Fonts->ConfigData.back();
    if (added.FontData != file.data() && added.FontDataOwnedByAtlas) {
      ImGui::MemFree(added.FontData);
      added.FontData = file.data();
      added.FontDataOwnedByAtlas = false;
    }
    return font;
  };
  for (float size : kSizes) {
    regular_.push_back({size, add(regular, size)});
    if (!bold.empty()) bold_.push_back({size, add(bold, size)});
  }
}

void UiFonts::releaseSources() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->ClearTexData();
  atlas->ClearInputData();
  files_.clear();
  files_.shrink_to_fit();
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
