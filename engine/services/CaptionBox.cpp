/*
 * Each late update compares the caption list's revision and on/off switch with the last ones
 * drawn, and on a change rewrites the text and then resizes and shows or hides the backing.
 */
#include "engine/services/CaptionBox.h"

#include "engine/audio/Captions.h"
#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"

namespace hs {

void CaptionBox::start() {
  // The laid-out height counts as one caption's height, so it is read before anything resizes the
  // box.
  if (box) oneLineHeight_ = box->sizeDelta.y;
}

void CaptionBox::lateUpdate() {
  unsigned revision = Captions::revision();
  if (shown_ && revision == shownRevision_ && Captions::enabled == shownEnabled_) return;
  shown_ = true;
  shownRevision_ = revision;
  shownEnabled_ = Captions::enabled;
  std::vector<std::string> captions = Captions::showing();
  std::string lines;
  for (const std::string& caption : captions) lines += (lines.empty() ? "" : "\n") + caption;
  if (text) text->text = lines;
  if (!box) return;
  // Three captions at the default 34 add 68. The empty check also keeps size() - 1 from wrapping
  // around at zero.
  if (!captions.empty()) box->sizeDelta.y = oneLineHeight_ + lineHeight * static_cast<float>(captions.size() - 1);
  GameObject* o = box->gameObject();
  if (o->activeSelf() == captions.empty()) o->setActive(!captions.empty());
}

namespace {
const bool registered = describe<CaptionBox>("CaptionBox")
                            .field("text", &CaptionBox::text)
                            .field("box", &CaptionBox::box)
                            .field("lineHeight", &CaptionBox::lineHeight)
                            .done();
}

}  // namespace hs
