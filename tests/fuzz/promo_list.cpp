// The promotion list as a server sends it: parsed, or refused with an exception.
#include <stdexcept>

#include "game/promo/CrossPromoDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    CrossPromoDescriptor d =
        CrossPromoDescriptor::parseResponse(std::string(reinterpret_cast<const char*>(data), size));
    if (d.AppsCount != static_cast<int>(d.Items.size())) __builtin_trap();
  } catch (const std::exception&) {}
  return 0;
}
