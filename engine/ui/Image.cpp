/*
 * Limits the fill amount and registers the image's fields.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"

namespace hs {

// NaN is tested first because clamp would let it through; it becomes 0.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

namespace {
// fillAmount is registered with its setter, so values set through it are clamped too: 1.7 becomes
// 1.
const bool registered = describe<Image>("Image")
                            .field("color", &Image::color)
                            .field("sprite", &Image::sprite)
                            .field("fillMethod", &Image::fillMethod)
                            .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
                            .field("raycastTarget", &Image::raycastTarget)
                            .done();
}

}  // namespace hs
