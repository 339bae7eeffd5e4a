#pragma once
// Stands in for epoxy's header in the browser build (only that build has this folder on its
// include path). The browser's GL is WebGL2, which Emscripten offers as OpenGL ES 3.0 with its
// functions linked directly, so there is nothing to load: the renderer's sources include
// <epoxy/gl.h> on both and stay one.

#include <GLES3/gl3.h>
