// The UI's fonts: one copy of each font file, and nothing of the atlas kept
// on the CPU once it is built, while text still lays out as before.
#include <gtest/gtest.h>
#include <imgui.h>

#include <set>

#include "engine/render/UiFonts.h"

namespace {

// The font atlas belongs to the ImGui context, so a new context for each test starts with no fonts
// loaded.
class UiFontsTest : public ::testing::Test {
protected:
  void SetUp() override { ImGui::CreateContext(); }
  void TearDown() override { ImGui::DestroyContext(); }
};

TEST_F(UiFontsTest, EachFontFileIsReadOnceForAllItsSizes) {
  hs::UiFonts fonts;
  fonts.load();
  if (!fonts.trueType()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  const ImVector<ImFontConfig>& configs = ImGui::GetIO().Fonts->ConfigData;
  std::set<const void*> files;
  int faces = 0;
  for (const ImFontConfig& c : configs) {
    if (!c.FontData || c.FontDataOwnedByAtlas) continue;  // ImGui's own built-in font
    // The set keeps each address once: ten faces that share two buffers leave two entries.
    files.insert(c.FontData);
    ++faces;
  }
  EXPECT_EQ(faces, 10) << "five sizes of a regular and a bold face";
  EXPECT_EQ(files.size(), 2u) << "one buffer a font file";
}

TEST_F(UiFontsTest, ReleasingTheSourcesKeepsTheGlyphsTextIsLaidOutWith) {
  hs::UiFonts fonts;
  fonts.load();
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the atlas and leaves a copy on the CPU, so there is something for
  // releaseSources() to drop.
  atlas->GetTexDataAsAlpha8(&pixels, &w, &h);
  ASSERT_NE(pixels, nullptr);
  // Picks the font anew on each call, so the widths after the release also show that pick() still
  // works. The huge maximum width and a wrap width of 0 keep the text on one uncut line.
  auto width = [&](float size, bool bold) {
    ImFont* f = fonts.pick(size, bold).font;
    return f->CalcTextSizeA(size, 1e9f, 0.0f, "Tunnel station 2 / 5").x;
  };
  float regular = width(36, false), bold = width(52, true);
  fonts.releaseSources();
  EXPECT_EQ(atlas->TexPixelsAlpha8, nullptr);
  EXPECT_EQ(atlas->TexPixelsRGBA32, nullptr);
  EXPECT_TRUE(atlas->ConfigData.empty()) << "the font files' bytes are gone";
  EXPECT_TRUE(atlas->IsBuilt()) << "the atlas still counts as built for the next frame";
  // Rules out a match of zero with zero in the comparison below.
  EXPECT_GT(regular, 0.0f);
  EXPECT_FLOAT_EQ(width(36, false), regular);
  EXPECT_FLOAT_EQ(width(52, true), bold);
}

}  // namespace
