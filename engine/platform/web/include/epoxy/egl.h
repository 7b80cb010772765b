// <epoxy/egl.h> for the web build: Emscripten's EGL, whose one display is the page's canvas. It has no
// surfaceless platform, so a headless device is refused as on any EGL without one.
#pragma once

#define EGL_EGLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdint>

bool epoxy_has_egl_extension(EGLDisplay display, const char* name);

// Emscripten's native displays are numbers where Mesa's are pointers, such as EGL_DEFAULT_DISPLAY.
inline EGLDisplay eglGetPlatformDisplayEXT(EGLenum platform, EGLNativeDisplayType display, const EGLint* attributes) {
    return eglGetPlatformDisplayEXT(platform, reinterpret_cast<void*>(static_cast<intptr_t>(display)), attributes);
}
