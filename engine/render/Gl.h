#pragma once
// The GL 3.3 core entry points, linked straight from libGL (GLVND). Never
// include SDL_opengl.h next to this: the two declare the same names.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
