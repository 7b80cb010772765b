#include "engine/render/gl/GlCapabilities.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tb::render::gl {
namespace {

constexpr std::string_view kEsPrecision =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2D;";

std::string HeaderFor(bool es, int version) {
    if (!es) return "#version 430 core";
    return std::string(version >= 31 ? "#version 310 es\n" : "#version 300 es\n") + std::string(kEsPrecision);
}

FloatStorage EsFloatTargets(int version, const GlCapabilities::ExtensionTest& has) {
    // ES 3.2 renders to float formats without the extension; filtering and blending 32-bit floats
    // stay extensions everywhere on ES, while half floats filter and blend wherever they render.
    bool renderable = version >= 32 || has("GL_EXT_color_buffer_float");
    if (renderable && has("GL_OES_texture_float_linear") && has("GL_EXT_float_blend"))
        return FloatStorage::Float32;
    if (renderable || has("GL_EXT_color_buffer_half_float")) return FloatStorage::Float16;
    return FloatStorage::Unorm8;
}

// The highest sample count a renderbuffer of `format` takes: drivers list them highest first, and a
// format without multisampling lists none. (WebGL 2 knows no GL_NUM_SAMPLE_COUNTS; the list alone is
// asked for everywhere.)
int MaxSamplesOf(GLenum format) {
    GLint highest = 0;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, 1, &highest);
    return std::max(highest, 1);
}

bool IsWebGl() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::string_view(version).find("WebGL") != std::string_view::npos;
}

}  // namespace

GlCapabilities GlCapabilities::For(bool es, int version, const ExtensionTest& has) {
    GlCapabilities capabilities;
    capabilities.Es = es;
    capabilities.ShaderHeader = HeaderFor(es, version);
    capabilities.Compute = !es || version >= 31;
    capabilities.SrgbWriteSwitch = !es;
    // ES 3.1 has debug groups only as KHR-suffixed extension functions; 3.2 has them in core.
    capabilities.DebugGroups = !es || version >= 32;
    capabilities.FloatTargets = es ? EsFloatTargets(version, has) : FloatStorage::Float32;
    return capabilities;
}

GlCapabilities GlCapabilities::OfCurrentContext() {
    bool es = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    if (version < (es ? 30 : 43)) {
        throw std::runtime_error(std::string("the OpenGL context is older than ") + (es ? "ES 3.0" : "4.3") +
                                 ": " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    }
    GlCapabilities capabilities =
        For(es, version, [](std::string_view name) { return epoxy_has_gl_extension(std::string(name).c_str()); });
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    capabilities.MaxSamples =
        std::min({MaxSamplesOf(GL_SRGB8_ALPHA8), MaxSamplesOf(GL_DEPTH_COMPONENT24), std::max(maxSamples, 1)});
    capabilities.BlockingFences = !IsWebGl();
    return capabilities;
}

}  // namespace tb::render::gl
