#include "engine/render/gl/EglHeadlessContext.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace tb::render::gl {
namespace {

[[noreturn]] void Fail(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    throw std::runtime_error(std::string("no headless OpenGL 4.3 context: ") + what + " (EGL error " + code +
                             ")");
}

}  // namespace

EglHeadlessContext::EglHeadlessContext(glm::ivec2 size) : _size(size) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        throw std::runtime_error("no headless OpenGL 4.3 context: EGL lacks EGL_MESA_platform_surfaceless");
    }
    _display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (_display == EGL_NO_DISPLAY) Fail("no surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(_display, &major, &minor)) Fail("EGL did not initialise");
    if (!eglBindAPI(EGL_OPENGL_API)) Fail("EGL does not offer desktop OpenGL");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 4,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (_context == EGL_NO_CONTEXT) Fail("the driver refused a 4.3 core context");
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        eglDestroyContext(_display, _context);
        Fail("the context could not be made current");
    }
}

EglHeadlessContext::~EglHeadlessContext() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    // The display stays initialised: EGL displays are shared per process, and terminating it would
    // pull the driver out from under any other device.
}

}  // namespace tb::render::gl
