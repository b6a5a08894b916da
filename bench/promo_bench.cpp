// Cross-promotion costs for a 20-app list: reading the descriptor, and turning
// cached PNG icons into sprites (read, decode, copy, sprite) as a slot does
// when it shows one.
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Texture.h"
#include "game/promo/CrossPromoCache.h"
#include "game/promo/CrossPromoDescriptor.h"

namespace {

constexpr int kApps = 20;
constexpr int kIconSide = 128;

std::string descriptorText() {
  nlohmann::json apps = nlohmann::json::array();
  for (int i = 0; i < kApps; ++i)
    apps.push_back({{"AppTitle", "Velquor Construction Simulator " + std::to_string(i)},
                    {"IconUrl", "https://promo.velquor.com/heavysite/icons/app_" + std::to_string(i) + ".png"},
                    {"Id", "com.velquor.construction" + std::to_string(i)}});
  return nlohmann::json{{"Version", 7}, {"AppsList-Android", apps}}.dump(2);
}

// An icon-like picture: a gradient with some detail, so it compresses as icons do.
std::string iconPng(int seed) {
  std::vector<std::uint8_t> pixels(kIconSide * kIconSide * 4);
  for (int y = 0; y < kIconSide; ++y)
    for (int x = 0; x < kIconSide; ++x) {
      std::uint8_t* p = &pixels[(y * kIconSide + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 2 + seed * 13);
      p[1] = static_cast<std::uint8_t>(y * 2 + seed * 7);
      p[2] = static_cast<std::uint8_t>(((x / 16 + y / 16) % 2) * 120 + seed);
      p[3] = 255;
    }
  std::string out;
  auto append = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<size_t>(size));
  };
  stbi_write_png_to_func(append, &out, kIconSide, kIconSide, 4, pixels.data(), kIconSide * 4);
  return out;
}

void BM_DescriptorParse20Apps(benchmark::State& state) {
  std::string text = descriptorText();
  for (auto _ : state) {
    CrossPromoDescriptor d = CrossPromoDescriptor::parseResponse(text);
    benchmark::DoNotOptimize(d.Items.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DescriptorParse20Apps);

void BM_IconDecode20Icons(benchmark::State& state) {
  std::vector<std::string> icons;
  for (int i = 0; i < kApps; ++i) icons.push_back(iconPng(i));
  for (auto _ : state)
    for (const auto& bytes : icons) {
      hs::Texture texture(2, 2);
      benchmark::DoNotOptimize(texture.loadImage(bytes));
    }
  state.SetItemsProcessed(state.iterations() * kApps);
}
BENCHMARK(BM_IconDecode20Icons)->Unit(benchmark::kMicrosecond);

// The slot's whole path from the cache: file read, decode, pixel copy, sprite.
void BM_CachedIconSprites20Icons(benchmark::State& state) {
  hs::Log::setEcho(false);
  auto folder = std::filesystem::temp_directory_path() / "heavysite-promo-bench";
  std::filesystem::remove_all(folder);
  hs::Application::setDataFolder(folder.string());
  static bool flag = false;
  static const CrossPromoVariant variant{"IconLinkHandler", "icon_Ads.json", "IconAds_", "NativeAds:", &flag};
  CrossPromoCache cache(variant);
  for (int i = 0; i < kApps; ++i) cache.writeIcon(i, iconPng(i));
  for (auto _ : state)
    for (int i = 0; i < kApps; ++i) benchmark::DoNotOptimize(cache.spriteFor(i));
  state.SetItemsProcessed(state.iterations() * kApps);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CachedIconSprites20Icons)->Unit(benchmark::kMicrosecond);

}  // namespace
