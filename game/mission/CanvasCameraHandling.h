#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

// Switches a canvas between drawing through a camera and drawing as an overlay.
class CanvasCameraHandling : public hs::Component {
public:
  hs::Ref<hs::Camera> camera;
  hs::Ref<hs::Canvas> canvas;

  void onEnable() override;
  void DeActivePannel();
};
