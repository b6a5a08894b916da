#pragma once
#include "engine/core/Component.h"

// The menus' button click: plays the sound manager's button sound. Menu
// controls bind to this instead of the scene's own sound manager, whose copy
// removes itself when the run-long manager already exists.
class ClickSound : public hs::Component {
public:
  void Play();
};
