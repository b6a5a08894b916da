/*
 * Registers the layout fields of RectTransform by name; no layout is computed here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Describe.h"

namespace hs {
namespace {
// Registration happens as this constant is initialised. The strings are separate from the member
// names, so renaming a member need not change them.
const bool registered = describe<RectTransform>("RectTransform")
                            .field("anchorMin", &RectTransform::anchorMin)
                            .field("anchorMax", &RectTransform::anchorMax)
                            .field("pivot", &RectTransform::pivot)
                            .field("anchoredPosition", &RectTransform::anchoredPosition)
                            .field("sizeDelta", &RectTransform::sizeDelta)
                            .done();
}
}  // namespace hs
