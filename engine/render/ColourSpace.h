#pragma once
#include <glm/glm.hpp>

namespace hs::colour {

// The lit passes work in linear light and show the result through a filmic
// curve and the sRGB encoding; colours in data (materials, the sky, lights)
// are written as they look on screen. These are the exact forms the shaders
// approximate, for what the CPU side works out (the sky's radiance, the
// ground past the level's edge, tests).

float toLinear(float srgb);
float toSrgb(float linear);
glm::vec3 toLinear(glm::vec3 srgb);
glm::vec3 toSrgb(glm::vec3 linear);

// The filmic curve (a fit of the ACES one): 0 stays 0, highlights roll off
// below 1 instead of clipping.
float toneMap(float x);
float untoneMap(float y);  // its inverse over 0..0.99

// What a radiance shows as on screen at `exposure`, and the radiance that
// shows as a given screen colour (each channel below 0.99).
glm::vec3 display(glm::vec3 radiance, float exposure);
glm::vec3 radianceFor(glm::vec3 shown, float exposure);

}  // namespace hs::colour
