#pragma once
// The GL entry points: epoxy loads OpenGL 3.3's on the desktop; a page has WebGL 2, which is
// OpenGL ES 3.0 under emscripten.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
