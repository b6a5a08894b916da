/*
 * Picks the quality level for a start, from the stored setting or by timing the loaded world.
 * measure writes the key that applyStored looks for, so after one measurement applyStored
 * succeeds.
 */
#include "app/AutoQuality.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/QualityProbe.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"

namespace hs::AutoQuality {

bool applyStored() {
  if (!SettingsStore::hasKey(kKey)) return false;
  Application::setQualityLevel(SettingsStore::getInt(kKey, Application::qualityLevel()));
  return true;
}

int measure(Renderer& renderer) {
  std::string name = renderer.glRenderer();
  int level = QualityProbe::pick([&](int l) { return renderer.timeWorld(l); });
  // The cap only lowers: a software renderer that measured below kSoftwareHighest keeps its own
  // level.
  if (QualityProbe::softwareRenderer(name)) level = std::min(level, QualityProbe::kSoftwareHighest);
  Log::info("Quality measured on " + name + ": " + Application::qualityNames()[level]);
  SettingsStore::setInt(kKey, level);
  Application::setQualityLevel(level);
  return level;
}

}  // namespace hs::AutoQuality
