#pragma once

// GLSL bodies shared by GL 3.3 core and GLES 3.0 (ShaderProgram adds the
// version line): no features beyond GLSL ES 3.00.
namespace hs::shaders {

// Prepended to a fragment body that shows light: declares toDisplay().
extern const char* const kDisplayCurve;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;

}  // namespace hs::shaders
