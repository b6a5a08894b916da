#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hs {

// Shows the captions of the sounds playing now (Captions), one a line, the
// newest last. `box` (the backing behind the text) shows only while there is
// one and grows by `lineHeight` for each further line; keep the CaptionBox on
// an object that stays active, outside the box. The text is rebuilt only when
// the captions change.
class CaptionBox : public Component {
public:
  Ref<Text> text;
  Ref<RectTransform> box;
  float lineHeight = 34.0f;

  void start() override;
  void lateUpdate() override;

private:
  float oneLineHeight_ = 0.0f;
  // What the box shows now: the captions' revision and whether they were on.
  unsigned shownRevision_ = 0;
  bool shownEnabled_ = false;
  bool shown_ = false;
};

}  // namespace hs
