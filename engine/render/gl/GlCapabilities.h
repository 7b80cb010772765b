#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tb::render::gl {

// How float render textures are stored: 32-bit floats where the context renders to, filters and
// blends them, else half floats where it renders to those, else 8 bits per channel.
enum class FloatStorage { Float32, Float16, Unorm8 };

// What the current context offers beyond the common ground of desktop OpenGL 4.3 core, OpenGL ES 3.1
// and OpenGL ES 3.0 (the level of WebGL 2): the one place where they are told apart.
struct GlCapabilities {
    bool Es = false;
    // Put in place of each shader stage's own #version line: the context's GLSL version and, on ES,
    // high precision as the default for floats, ints and samplers.
    std::string ShaderHeader;
    // Compute shaders and storage buffers (desktop 4.3, ES 3.1).
    bool Compute = false;
    // The GL_FRAMEBUFFER_SRGB switch, desktop only. Without it sRGB targets always encode what is
    // written to them, and a blit from one decodes.
    bool SrgbWriteSwitch = false;
    bool DebugGroups = false;
    FloatStorage FloatTargets = FloatStorage::Float32;
    // The most samples a pixel that the camera frame's formats (sRGB colour, 24-bit depth) take.
    int MaxSamples = 1;
    // Whether the CPU may wait on a fence: WebGL allows only looking (a zero timeout).
    bool BlockingFences = true;

    using ExtensionTest = std::function<bool(std::string_view name)>;
    // For a context of `version` (major * 10 + minor) with the extensions `has` confirms.
    static GlCapabilities For(bool es, int version, const ExtensionTest& has);
    // For the current context; one that is older than the engine needs (desktop 4.3, ES 3.0) is an
    // error naming its version.
    static GlCapabilities OfCurrentContext();
};

}  // namespace tb::render::gl
