#pragma once
// The OpenGL entry points of the renderer, through libepoxy (which loads whatever the context provides).
#include <epoxy/gl.h>
