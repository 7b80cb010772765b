// <epoxy/gl.h> for the web build: the engine's GL sources name libepoxy, which has no wasm build; in a
// browser GL is WebGL 2 through Emscripten, an OpenGL ES 3.0 with nothing to load. The ES 3.2 header
// declares everything the sources call; what WebGL 2 lacks (compute, debug groups) is there to compile
// and refuses to run (WebGlEntryPoints.cpp), and GlCapabilities never asks for it on this context.
#pragma once

#include <GLES3/gl32.h>

// Desktop OpenGL's sRGB write switch, which GlCapabilities keeps for desktop contexts.
#define GL_FRAMEBUFFER_SRGB 0x8DB9

// As libepoxy answers them, for the current context.
bool epoxy_is_desktop_gl(void);
// Major * 10 + minor, from the context's version string.
int epoxy_gl_version(void);
bool epoxy_has_gl_extension(const char* name);
