/*
 * Renders depth from the light into up to two textures and hands the shaders the one to sample.
 * Each Render first settles the resolution, then Sort splits the casters by comparing them with
 * the previous frame. The settled ones are drawn into _still only if they or the light's matrix
 * changed; if others moved, _still is copied to _frame and they are drawn on top. _drawnStill and
 * _drawnLight record what _still holds, so they must change together with it.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/Drawer.h"

namespace tb::render::gl {
namespace {

// Along the light from the sphere's centre: three radii towards the light, one beyond.
constexpr float kNearRadii = -3, kFarRadii = 1;
// The depth bias in world units, and the normal offset in texels of the map.
constexpr float kShadowDepthBias = 0.01f;
constexpr float kNormalOffsetTexels = 1.5f;

// A row of a matrix that maps world points p to dot(axis, p) + offset.
void SetShadowRow(glm::mat4& m, int row, glm::vec3 axis, float offset) {
    // glm indexes by column first, so a row is spread over the four columns.
    m[0][row] = axis.x;
    m[1][row] = axis.y;
    m[2][row] = axis.z;
    m[3][row] = offset;
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (DeviceAlive()) Destroy();
}

// The handles are dropped without deleting, as their context may be gone. Resolution 0 differs
// from every size Render asks for, at least 16, so the next Prepare makes the still map again.
void ShadowMap::Remake() {
    _resolution = 0;
    _still = {};
    _frame = {};
    _drawnStill.Forget();
}

void ShadowMap::Destroy() {
    _still.Destroy();
    _frame.Destroy();
}

void ShadowMap::Depth::Make(int resolution) {
    glGenTextures(1, &Texture);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, resolution, resolution);
    // Compared in hardware, so bilinear filtering is allowed (and on ES required to be asked this way).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, Texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::Depth::Destroy() {
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
    if (Texture) glDeleteTextures(1, &Texture);
    *this = {};
}

void ShadowMap::Depth::Bind(int resolution) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, resolution, resolution);
    // glClear leaves depth untouched while the depth mask is off, so a pass that turned it off
    // would otherwise keep the old depths here.
    glDepthMask(GL_TRUE);
}

glm::mat4 ShadowMap::LightViewProjection(glm::vec3 direction, const Lighting::ShadowSettings& settings) {
    glm::vec3 forward = glm::normalize(direction);
    // Near the vertical, the cross product with the y axis shrinks to zero and could not be
    // normalized, so z serves as the helper axis.
    glm::vec3 up = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    up = glm::cross(forward, right);
    const glm::vec3 c = settings.Centre;
    const float r = settings.Radius, depth = (kFarRadii - kNearRadii) * r;
    glm::mat4 m(0);
    SetShadowRow(m, 0, right / r, -glm::dot(right, c) / r);
    SetShadowRow(m, 1, up / r, -glm::dot(up, c) / r);
    // Maps depth along the light to -1..1: with r = 2 the box is 8 deep, the point 6 before the
    // centre gives -1 and the point 2 beyond it gives 1. The rows divide by the radius, so it must
    // be above 0.
    SetShadowRow(m, 2, forward * (2 / depth), -(glm::dot(forward, c) + kNearRadii * r) * (2 / depth) - 1);
    m[3][3] = 1;
    return m;
}

// Texture storage is immutable, so a new size needs new textures. _frame stays empty until Render
// needs it.
void ShadowMap::Prepare(int resolution) {
    if (resolution == _resolution) return;
    Destroy();
    _resolution = resolution;
    _still.Make(resolution);
    _drawnStill.Forget();
}

// A caster not seen in the last frame counts as moving, so on the first frame all do. One that
// stops moving joins the settled group a frame later, which changes that group and has _still
// drawn again.
void ShadowMap::Sort(std::span<MeshRenderer* const> casters) {
    _settled.clear();
    _moving.clear();
    const auto& last = _lastFrame.Casters();
    for (MeshRenderer* caster : casters) {
        CasterSet::Caster now = CasterSet::Of(*caster);
        auto before = std::find_if(last.begin(), last.end(), [&](const auto& c) { return c.Renderer == caster; });
        bool still = before != last.end() && _lastFrame.Same(*before, now);
        (still ? _settled : _moving).push_back(caster);
    }
    // Must follow the loop, which still compares with the previous frame.
    _lastFrame.Assign(casters);
}

void ShadowMap::Draw(GraphicsDevice& device, std::span<MeshRenderer* const> casters, const ViewUniforms& light) const {
    for (MeshRenderer* caster : casters) device.Drawer().Draw(device.Meshes(), *caster, light, Pass::Shadow);
}

void ShadowMap::Render(GraphicsDevice& device, std::span<MeshRenderer* const> casters, const Lighting& lighting,
                       ViewUniforms& view) {
    const Lighting::ShadowSettings& settings = lighting.Shadows;
    Prepare(std::clamp(settings.Resolution, 16, 8192));
    ViewUniforms light;
    light.ViewProjection = LightViewProjection(lighting.Direction, settings);
    Sort(casters);
    if (light.ViewProjection != _drawnLight || !_drawnStill.Matches(_settled)) {
        _still.Bind(_resolution);
        glClearDepthf(1.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        Draw(device, _settled, light);
        _drawnStill.Assign(_settled);
        _drawnLight = light.ViewProjection;
    }
    GLuint map = _still.Texture;
    if (!_moving.empty()) {
        if (!_frame.Texture) _frame.Make(_resolution);
        // Comes after Make, which binds its new framebuffer for reading as well as drawing. Bind
        // then changes only the draw side.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _still.Framebuffer);
        _frame.Bind(_resolution);
        glBlitFramebuffer(0, 0, _resolution, _resolution, 0, 0, _resolution, _resolution, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        Draw(device, _moving, light);
        map = _frame.Texture;
    }

    // Clip space to the map's texture coordinates and depth.
    glm::mat4 toTexture(0.5f);
    // Each axis becomes x * 0.5 + 0.5, so -1 goes to 0 and 1 to 1; this column also replaces the
    // 0.5 left in the w diagonal by 1.
    toTexture[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1);
    view.WorldToShadow = toTexture * light.ViewProjection;
    // The map spans two radii, so a texel is 2 * radius / resolution wide: radius 8 at 1024 gives
    // 0.015625, and the normal offset is 1.5 times that, about 0.023 world units.
    view.ShadowParams = {std::clamp(settings.Strength, 0.0f, 1.0f), std::max(settings.Softness, 0.0f), kShadowDepthBias,
                         kNormalOffsetTexels * 2 * settings.Radius / float(_resolution)};
    view.ShadowMap = map;
}

}  // namespace tb::render::gl
