#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/gl/GlContext.h"

namespace tb::render::gl {

// A desktop (or phone) window with an OpenGL 4.3 core or OpenGL ES 3.1 (else 3.0) context, through SDL2.
class SdlWindowContext : public GlContext {
public:
    SdlWindowContext(const std::string& title, glm::ivec2 size, GlApi api);
    SdlWindowContext(const SdlWindowContext&) = delete;
    SdlWindowContext& operator=(const SdlWindowContext&) = delete;
    ~SdlWindowContext() override;

    glm::ivec2 DrawableSize() const override;
    bool HasWindow() const override { return true; }
    void Swap() override { SDL_GL_SwapWindow(_window); }
    void Renew() override;

private:
    SDL_GLContext CreateContext(GlApi api) const;

    GlApi _api;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

}  // namespace tb::render::gl
