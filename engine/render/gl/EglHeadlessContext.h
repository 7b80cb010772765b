#pragma once

#include <epoxy/egl.h>

#include "engine/render/GlApi.h"
#include "engine/render/gl/GlContext.h"

namespace tb::render::gl {

// A context without any display: EGL's surfaceless platform on Mesa. Frames go to off-screen targets.
class EglHeadlessContext : public GlContext {
public:
    EglHeadlessContext(glm::ivec2 size, GlApi api);
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;
    ~EglHeadlessContext() override;

    glm::ivec2 DrawableSize() const override { return _size; }
    // What DrawableSize reports from now on, as a window resized or turned would.
    void SetDrawableSize(glm::ivec2 size) { _size = size; }
    bool HasWindow() const override { return false; }
    void Swap() override {}
    void Renew() override;

private:
    EGLContext CreateContext(GlApi api) const;
    // Makes a new context of `api` current in place of the old one, which goes.
    void MakeContext(GlApi api);

    GlApi _api;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    glm::ivec2 _size;
};

}  // namespace tb::render::gl
