/*
 * Pairs a camera with a canvas's render mode so that the two change together. Enabling the
 * component turns the camera on and draws the canvas through it; DeActivePannel, registered as an
 * op, reverses both and leaves the component enabled.
 */
#include "game/mission/CanvasCameraHandling.h"

#include "engine/core/Describe.h"

void CanvasCameraHandling::onEnable() {
  if (camera) camera->setEnabled(true);
  if (canvas) canvas->renderMode = hs::Canvas::RenderMode::ScreenSpaceCamera;
}

void CanvasCameraHandling::DeActivePannel() {
  if (camera) camera->setEnabled(false);
  if (canvas) canvas->renderMode = hs::Canvas::RenderMode::ScreenSpaceOverlay;
}

namespace {
const bool registered = hs::describe<CanvasCameraHandling>("CanvasCameraHandling")
                            .field("camera", &CanvasCameraHandling::camera)
                            .field("canvas", &CanvasCameraHandling::canvas)
                            .op("DeActivePannel", &CanvasCameraHandling::DeActivePannel)
                            .done();
}
