#pragma once
// The OpenGL entry points of the renderer. On the desktop, OpenGL 3.3 core through libepoxy (which loads whatever the
// context provides); in the browser, OpenGL ES 3.0 (WebGL2) from emscripten's headers. The renderer calls only what
// both have: no swizzled textures, no glMapBuffer, no glPolygonMode, pixels read back as RGBA bytes; and its shaders
// are written in the GLSL both accept once ShaderLibrary puts the target's prelude in front.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h: the extensions' enums (anisotropic filtering).
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif
