#pragma once

namespace hs {

// What one quality level (Application::qualityLevel, 0..5) spends: the costs
// that matter most on weak hardware are the shadow pass, the pixel count and
// the particle count, so those are what the levels trade.
struct RenderQuality {
  int shadowMapSize = 0;       // 0: no shadows
  int shadowTaps = 1;          // filter taps per pixel (each tap is a 2x2 compare)
  float shadowDistance = 40;   // metres around the view that receive shadows
  float renderScale = 1.0f;    // 3D pixels per window pixel; the UI is always full size
  float particleFraction = 1;  // share of each particle system's particles that is drawn
  float fogDensity = 0.006f;
  int lights = 4;              // lamps that may light one mesh
  bool fullShading = true;     // the sky in reflections and the full highlight; off: a cheaper likeness

  static RenderQuality forLevel(int level);  // clamped into 0..5
  static RenderQuality current();            // for Application::qualityLevel()
};

}  // namespace hs
