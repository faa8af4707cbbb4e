#pragma once
// The OpenGL API the drawing code calls: loaded through libepoxy on the desktop (3.3 core); in the
// browser, WebGL 2 is OpenGL ES 3.0, whose calls our drawing keeps to.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
