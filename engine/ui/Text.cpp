/*
 * Registers the Text component and its fields by name; initialising the constant runs the
 * registration, so no other code has to call it.
 */
#include "engine/ui/Text.h"

#include "engine/core/Describe.h"

namespace hs {
namespace {
const bool registered = describe<Text>("Text")
                            .field("text", &Text::text)
                            .field("fontSize", &Text::fontSize)
                            .field("color", &Text::color)
                            .field("alignment", &Text::alignment)
                            .field("bold", &Text::bold)
                            .done();
}
}  // namespace hs
