#include "engine/render/gl/EglHeadlessContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace tb::render::gl {
namespace {

[[noreturn]] void FailEgl(GlApi api, const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    throw std::runtime_error("no headless " + std::string(GlApiTitle(api)) + " context: " + what +
                             " (EGL error " + code + ")");
}

// Mesa's software rasteriser starts a thread per core and wakes them all at every flush. A headless
// run's targets are small: past four threads the frame only spends its time waking them (a headless
// level plays twice as fast at four as at fifteen). A value the caller set is kept.
void CapSoftwareRasterThreads() {
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

EglHeadlessContext::EglHeadlessContext(glm::ivec2 size, GlApi api) : _api(api), _size(size) {
    CapSoftwareRasterThreads();
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        throw std::runtime_error("no headless " + std::string(GlApiTitle(api)) +
                                 " context: EGL lacks EGL_MESA_platform_surfaceless");
    }
    _display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (_display == EGL_NO_DISPLAY) FailEgl(api, "no surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(_display, &major, &minor)) FailEgl(api, "EGL did not initialise");
    if (!eglBindAPI(api == GlApi::Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        FailEgl(api, api == GlApi::Es ? "EGL does not offer OpenGL ES" : "EGL does not offer desktop OpenGL");
    }
    MakeContext(api);
}

void EglHeadlessContext::Renew() { MakeContext(_api); }

void EglHeadlessContext::MakeContext(GlApi api) {
    EGLContext context = CreateContext(api);
    if (context == EGL_NO_CONTEXT) FailEgl(api, "the driver refused the context");
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(_display, context);
        FailEgl(api, "the context could not be made current");
    }
    if (_context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
    _context = context;
}

EGLContext EglHeadlessContext::CreateContext(GlApi api) const {
    if (api == GlApi::Desktop) {
        const EGLint core[] = {EGL_CONTEXT_MAJOR_VERSION,
                               4,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
        return eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, core);
    }
    // ES 3.1 for compute; a driver that stops at 3.0 still runs everything else.
    for (EGLint minor : {1, 0}) {
        const EGLint es[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, minor, EGL_NONE};
        EGLContext context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es);
        if (context != EGL_NO_CONTEXT) return context;
    }
    return EGL_NO_CONTEXT;
}

EglHeadlessContext::~EglHeadlessContext() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    // The display stays initialised: EGL displays are shared per process, and terminating it would
    // pull the driver out from under any other device.
}

}  // namespace tb::render::gl
