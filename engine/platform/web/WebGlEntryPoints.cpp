// libepoxy's queries (include/epoxy) answered for Emscripten's WebGL 2 contexts, and the OpenGL ES 3.1 and
// 3.2 functions the GL sources name that WebGL 2 does not have: compute shaders, storage buffers and
// debug groups. GlCapabilities leaves them off on WebGL 2, so a call is a fault in the engine.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void NotInWebGl(const char* function) {
    throw std::logic_error(std::string(function) + " is not in WebGL 2");
}

}  // namespace

bool epoxy_is_desktop_gl() { return false; }

// Emscripten reports WebGL 2 as "OpenGL ES 3.0 (WebGL 2.0 ...)".
int epoxy_gl_version() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* es = version ? std::strstr(version, "OpenGL ES ") : nullptr;
    int major = 0, minor = 0;
    if (!es || std::sscanf(es, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

// Emscripten enables every extension the browser supports and names each with and without "GL_".
bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

bool epoxy_has_egl_extension(EGLDisplay display, const char* name) {
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!extensions) return false;
    size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// Emscripten's EGL has only the page's display, no platforms; nothing asks once the extension is missing.
EGLDisplay eglGetPlatformDisplayEXT(EGLenum, void*, const EGLint*) { return EGL_NO_DISPLAY; }

void glGetProgramInterfaceiv(GLuint, GLenum, GLenum, GLint*) { NotInWebGl("glGetProgramInterfaceiv"); }
void glGetProgramResourceName(GLuint, GLenum, GLuint, GLsizei, GLsizei*, GLchar*) {
    NotInWebGl("glGetProgramResourceName");
}
void glGetProgramResourceiv(GLuint, GLenum, GLuint, GLsizei, const GLenum*, GLsizei, GLsizei*, GLint*) {
    NotInWebGl("glGetProgramResourceiv");
}
void glDispatchCompute(GLuint, GLuint, GLuint) { NotInWebGl("glDispatchCompute"); }
void glMemoryBarrier(GLbitfield) { NotInWebGl("glMemoryBarrier"); }
void glPushDebugGroup(GLenum, GLuint, GLsizei, const GLchar*) { NotInWebGl("glPushDebugGroup"); }
void glPopDebugGroup() { NotInWebGl("glPopDebugGroup"); }
