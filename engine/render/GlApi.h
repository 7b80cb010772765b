#pragma once

#include <optional>
#include <string_view>

namespace tb::render {

// The OpenGL a device runs on: desktop OpenGL 4.3 core, or OpenGL ES 3.1 as phones have it (ES 3.0,
// the level of WebGL 2, runs too, without compute shaders).
enum class GlApi { Desktop, Es };

// "desktop" or "es"; nothing for any other name.
std::optional<GlApi> GlApiNamed(std::string_view name);
// "OpenGL 4.3" or "OpenGL ES 3.1", for messages.
std::string_view GlApiTitle(GlApi api);

// The environment's choice, TINTBALL_GL ("desktop" or "es"), where it is set and not empty; else the
// platform's own: desktop OpenGL, or OpenGL ES (WebGL 2) in a browser. Any other value is an std::invalid_argument naming it.
GlApi DefaultGlApi();

}  // namespace tb::render
