#include "engine/render/gl/SdlWindowContext.h"

#include <optional>
#include <stdexcept>

#include "engine/platform/ContextLoss.h"
#include "engine/platform/PageCanvas.h"

namespace tb::render::gl {
namespace {

[[noreturn]] void FailSdl(GlApi api, const char* what) {
    throw std::runtime_error("no " + std::string(GlApiTitle(api)) + " window: " + what + ": " +
                             SDL_GetError());
}

void RequestVersion(GlApi api, int minorEs) {
    bool es = api == GlApi::Es;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, es ? 3 : 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? minorEs : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
}

}  // namespace

SdlWindowContext::SdlWindowContext(const std::string& title, glm::ivec2 size, GlApi api) : _api(api) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSdl(api, "SDL video did not start");
    // Asked before the window exists: some platforms pick the window's surface by the API.
    RequestVersion(api, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The frame is drawn off screen with its own depth buffer and only copied to the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        FailSdl(api, "the window could not be opened");
    }
    _context = CreateContext(api);
    if (!_context) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        FailSdl(api, "the driver refused the context");
    }
    SDL_GL_SetSwapInterval(1);
}

SDL_GLContext SdlWindowContext::CreateContext(GlApi api) const {
    SDL_GLContext context = SDL_GL_CreateContext(_window);
    // ES 3.1 for compute; a driver that stops at 3.0 still runs everything else.
    if (!context && api == GlApi::Es) {
        RequestVersion(api, 0);
        context = SDL_GL_CreateContext(_window);
    }
    return context;
}

void SdlWindowContext::Renew() {
    if (platform::ContextLoss::ReadyRestored()) return;
    // The attributes asked for at creation still hold; the new context is current once made.
    SDL_GLContext context = CreateContext(_api);
    if (!context) FailSdl(_api, "the driver refused a new context");
    SDL_GL_DeleteContext(_context);
    _context = context;
    SDL_GL_MakeCurrent(_window, _context);
}

SdlWindowContext::~SdlWindowContext() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindowContext::DrawableSize() const {
    // A page's canvas is sized by the engine (WindowedRunner::FitCanvas), not by SDL's idea of it.
    if (std::optional<glm::ivec2> canvas = platform::PageCanvas::BackingSize()) return *canvas;
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

}  // namespace tb::render::gl
