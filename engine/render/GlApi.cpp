/*
 * Picks the OpenGL flavour to run on: the environment's choice, read through GlApiNamed, or else a
 * constant fixed at compile time for the platform.
 */
#include "engine/render/GlApi.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tb::render {

std::optional<GlApi> GlApiNamed(std::string_view name) {
    // The match is exact, case included, so "ES" gives nothing and makes DefaultGlApi throw.
    if (name == "desktop") return GlApi::Desktop;
    if (name == "es") return GlApi::Es;
    return std::nullopt;
}

std::string_view GlApiTitle(GlApi api) { return api == GlApi::Es ? "OpenGL ES 3.1" : "OpenGL 4.3"; }

namespace {

// In a browser GL is WebGL 2, an OpenGL ES.
#ifdef __EMSCRIPTEN__
constexpr GlApi kPlatformGlApi = GlApi::Es;
#else
constexpr GlApi kPlatformGlApi = GlApi::Desktop;
#endif

}  // namespace

GlApi DefaultGlApi() {
    const char* chosen = std::getenv("TINTBALL_GL");
    if (!chosen || !*chosen) return kPlatformGlApi;
    if (auto api = GlApiNamed(chosen)) return *api;
    throw std::invalid_argument("TINTBALL_GL takes desktop or es, not '" + std::string(chosen) + "'");
}

}  // namespace tb::render
