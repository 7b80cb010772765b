#include "AssetPacks/InkSystem/Scripts/PaintManager.h"

#include <cmath>
#include <stdexcept>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "AssetPacks/InkSystem/Scripts/StrokeFootprint.h"
#include "engine/core/Transform.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using tb::render::PropertyToID;

PaintManager::PaintManager()
    : _prepareUVID(PropertyToID("_PrepareUV")),
      _painterPositionID(PropertyToID("_PainterPosition")),
      _hardnessID(PropertyToID("_Hardness")),
      _strengthID(PropertyToID("_Strength")),
      _radiusID(PropertyToID("_Radius")),
      _painterColorID(PropertyToID("_PainterColor")),
      _mainTexID(PropertyToID("_MainTex")),
      _offsetUVID(PropertyToID("_OffsetUV")),
      _uvIslandsID(PropertyToID("_UVIslands")) {}

PaintManager::~PaintManager() = default;

void PaintManager::Awake() {
    Singleton::Awake();
    if (&instance() != this) return;  // a duplicate, already on its way out
    if (!texturePaint) texturePaint = tb::render::Shader::Find("texturePaint");
    if (!extendIslands) extendIslands = tb::render::Shader::Find("extendIslands");
    paintMaterial = std::make_unique<tb::render::Material>(texturePaint);
    extendMaterial = std::make_unique<tb::render::Material>(extendIslands);
    command = std::make_unique<tb::render::CommandBuffer>();
    command->SetName("CommmandBuffer - " + GetGameObject().Name());
}

void PaintManager::InitializeTexture(int width, int height) {
    if (texture && texture->Width() == width && texture->Height() == height) return;
    // RGBA, the order GL reads in: the count below needs only each texel's alpha, and FullPaint a
    // uniform image, so a turn into ARGB would only cost a pass over every texel.
    texture = std::make_unique<tb::render::Texture2D>(width, height, tb::render::TextureFormat::RGBA32);
}

void PaintManager::initTextures(Paintable& paintable) {
    tb::render::MeshRenderer& renderer = Ready(paintable);
    _paintable = &paintable;
    // Bindings that draw nothing: each texture becomes a render target once.
    command->SetRenderTarget(*paintable.GetMask());
    command->SetRenderTarget(*paintable.GetExtend());
    command->SetRenderTarget(*paintable.GetSupport());
    paintMaterial->SetFloat(_prepareUVID, 1);
    command->SetRenderTarget(*paintable.GetUVIslands());
    command->DrawRenderer(renderer, *paintMaterial, 0);
    paintable.SetFullStrokeDue(true);
    paintable.SetFlooded(false);
    paintable.Coverage().MarkAllChanged();
    Submit(paintable);
}

void PaintManager::paint(Paintable& paintable, glm::vec3 position, float radius, float hardness,
                         float strength, std::optional<glm::vec4> color) {
    Ready(paintable);
    InitializeTexture(paintable.GetMask()->Width(), paintable.GetMask()->Height());
    paintMaterial->SetFloat(_prepareUVID, 0);
    paintMaterial->SetVector(_painterPositionID, glm::vec4(position, 0));
    paintMaterial->SetFloat(_hardnessID, hardness);
    paintMaterial->SetFloat(_strengthID, strength);
    paintMaterial->SetFloat(_radiusID, radius);
    paintMaterial->SetTexture(_mainTexID, *paintable.GetSupport());
    paintMaterial->SetColor(_painterColorID, color.value_or(glm::vec4(1, 0, 0, 1)));
    extendMaterial->SetFloat(_offsetUVID, paintable.extendsIslandOffset);
    extendMaterial->SetTexture(_uvIslandsID, *paintable.GetUVIslands());
    if (!RecordTouchedStroke(paintable, position, radius)) RecordStroke(paintable, *paintable.GetMask());
    Submit(paintable);
}

void PaintManager::FullPaint(Paintable& paintable) {
    Ready(paintable);
    InitializeTexture(paintable.GetMask()->Width(), paintable.GetMask()->Height());
    texture->Fill(paintable.color);
    texture->Apply();
    // The mask only gets a draw with whatever the paint material was left with; the support and the
    // displayed texture get the uniform image.
    RecordStroke(paintable, *texture);
    paintable.SetFullStrokeDue(true);  // the support and the displayed texture no longer follow the mask
    paintable.SetFlooded(true);
    Submit(paintable);
}

void PaintManager::Restore(Paintable& paintable) {
    // Released textures are made anew, empty, when next drawn into.
    if (!command || !paintable.GetMask() || !paintable.GetMask()->IsCreated()) return;
    tb::render::MeshRenderer& renderer = Ready(paintable);
    tb::render::RenderTexture& mask = *paintable.GetMask();
    InitializeTexture(mask.Width(), mask.Height());
    tb::render::Material islands(*paintMaterial);
    islands.SetFloat(_prepareUVID, 1);
    command->SetRenderTarget(*paintable.GetUVIslands());
    command->DrawRenderer(renderer, islands, 0);
    const size_t texels = static_cast<size_t>(mask.Width()) * mask.Height();
    // Never measured: whatever strokes there were are lost.
    std::span<const uint32_t> measured = paintable.Coverage().Texels();
    texture->SetRawTextureData(measured.empty() ? std::vector<uint32_t>(texels) : measured);
    texture->Apply();
    command->SetRenderTarget(mask);
    command->Blit(*texture, mask);
    Submit(paintable);
    const tb::render::Texture* source = &mask;
    if (paintable.Flooded()) {
        texture->SetPixels(std::vector<glm::vec4>(texels, paintable.color));
        texture->Apply();
        source = texture.get();
    }
    tb::render::Material extend(*extendMaterial);
    extend.SetFloat(_offsetUVID, paintable.extendsIslandOffset);
    extend.SetTexture(_uvIslandsID, *paintable.GetUVIslands());
    command->SetRenderTarget(*paintable.GetSupport());
    command->Blit(*source, *paintable.GetSupport());
    command->SetRenderTarget(*paintable.GetExtend());
    command->Blit(*source, *paintable.GetExtend(), extend);
    Submit(paintable);
    paintable.SetFullStrokeDue(paintable.Flooded());
    paintable.Coverage().MarkAllChanged();
}

void PaintManager::PrePaintSync() {
    Paintable* paintable = _paintable.Get();
    if (!paintable) return;
    Ready(*paintable);
    paintMaterial->SetFloat(_prepareUVID, 0);
    paintMaterial->SetTexture(_mainTexID, *paintable->GetSupport());
    extendMaterial->SetTexture(_uvIslandsID, *paintable->GetUVIslands());
    RecordStroke(*paintable, *paintable->GetMask());
    Submit(*paintable);
}

float PaintManager::GetTextureFillPercentage(Paintable& paintable) {
    Ready(paintable);
    tb::render::RenderTexture& mask = *paintable.GetMask();
    int width = mask.Width(), height = mask.Height();
    InitializeTexture(width, height);
    // Reads back only the tiles changed since the last measurement, waiting for the strokes submitted
    // before it; the counts are those of a read of the whole mask.
    int count = paintable.Coverage().Count(mask, *texture);
    return static_cast<float>(count) / static_cast<float>(width * height) * 100;
}

void PaintManager::WarmUp(Paintable& paintable) {
    tb::render::MeshRenderer& renderer = Ready(paintable);
    InitializeTexture(paintable.GetMask()->Width(), paintable.GetMask()->Height());
    const tb::render::RenderTexture& like = *paintable.GetMask();
    auto scratch = [&] {
        auto target = std::make_unique<tb::render::RenderTexture>(16, 16, like.Format());
        target->SetFilterMode(like.GetFilterMode());
        return target;
    };
    auto mask = scratch(), support = scratch(), extend = scratch();
    // Copies, so that the materials keep what their next pass expects of them.
    tb::render::Material paintPass(*paintMaterial), extendPass(*extendMaterial);
    paintPass.SetFloat(_prepareUVID, 0);
    paintPass.SetTexture(_mainTexID, *support);
    extendPass.SetTexture(_uvIslandsID, *paintable.GetUVIslands());
    // A flood's source is the readback texture, a whole stroke's the mask.
    for (const tb::render::Texture* source : {static_cast<const tb::render::Texture*>(texture.get()),
                                              static_cast<const tb::render::Texture*>(mask.get())}) {
        command->SetRenderTarget(*mask);
        command->DrawRenderer(renderer, paintPass, 0);
        command->SetRenderTarget(*support);
        command->Blit(*source, *support);
        command->SetRenderTarget(*extend);
        command->Blit(*source, *extend, extendPass);
    }
    // A touched stroke draws the footprint's copy of the mesh and copies, all scissored.
    if (StrokeFootprint* footprint = paintable.Footprint()) {
        const tb::SubMesh whole{0, static_cast<uint32_t>(footprint->PaintMesh().Indices.size())};
        command->SetRenderTarget(*mask);
        command->EnableScissorRect({0, 0, 8, 8});
        command->DrawMesh(footprint->PaintMesh(), renderer.GetTransform().LocalToWorld(), paintPass,
                          std::span(&whole, 1));
        command->SetRenderTarget(*support);
        command->Blit(*mask, *support);
        command->SetRenderTarget(*extend);
        command->Blit(*mask, *extend, extendPass);
        command->DisableScissorRect();
    }
    try {
        command->Execute();
    } catch (...) {
        command->Clear();
        throw;
    }
    command->Clear();
}

tb::render::MeshRenderer& PaintManager::Ready(Paintable& paintable) const {
    // Without its materials (its creation failed, and said why) the pipeline cannot draw.
    if (!command) throw std::logic_error("the paint manager on '" + Name() + "' has no paint pipeline");
    tb::render::MeshRenderer* renderer = paintable.GetRenderer();
    if (!paintable.GetMask() || !renderer) {
        throw std::logic_error("the paintable '" + paintable.Name() + "' is painted before Init");
    }
    return *renderer;
}

bool PaintManager::RecordTouchedStroke(Paintable& paintable, glm::vec3 position, float radius) {
    bool finite = std::isfinite(radius) && std::isfinite(position.x) && std::isfinite(position.y) &&
                  std::isfinite(position.z);
    if (paintable.FullStrokeDue() || !finite) return false;
    StrokeFootprint* footprint = paintable.Footprint();
    if (!footprint) return false;
    tb::render::RenderTexture& mask = *paintable.GetMask();
    glm::ivec2 size(mask.Width(), mask.Height());
    const glm::mat4 matrix = paintable.GetRenderer()->GetTransform().LocalToWorld();
    // A mesh squashed flat has no mesh-space region to look in.
    float volume = glm::determinant(glm::mat3(matrix));
    if (!std::isfinite(volume) || volume == 0) return false;
    // A stroke that reaches no texel changes nothing: a whole redraw would write every texel as it is.
    if (!footprint->Find(position, radius, matrix, size)) return true;
    tb::RectInt texels = footprint->Texels();
    command->SetRenderTarget(mask);
    command->EnableScissorRect(texels);
    command->DrawMesh(footprint->PaintMesh(), matrix, *paintMaterial, footprint->Ranges());
    command->SetRenderTarget(*paintable.GetSupport());
    command->Blit(mask, *paintable.GetSupport());
    // The extension reads the mask around each texel, out to its margin.
    command->EnableScissorRect(
        texels.Grown(ExtendMargin(paintable.extendsIslandOffset)).Intersect({0, 0, size.x, size.y}));
    command->SetRenderTarget(*paintable.GetExtend());
    command->Blit(mask, *paintable.GetExtend(), *extendMaterial);
    command->DisableScissorRect();
    paintable.Coverage().MarkChanged(texels);
    return true;
}

int PaintManager::ExtendMargin(float offset) {
    // The extension shader reaches floor(offset + 0.5) texels, at most 16; ceil(offset) is never less.
    if (!(offset > 0)) return 0;
    return static_cast<int>(std::min(std::ceil(offset), 16.0f));
}

void PaintManager::RecordStroke(Paintable& paintable, const tb::render::Texture& source) {
    paintable.SetFullStrokeDue(false);
    paintable.SetFlooded(false);
    paintable.Coverage().MarkAllChanged();
    command->SetRenderTarget(*paintable.GetMask());
    command->DrawRenderer(*paintable.GetRenderer(), *paintMaterial, 0);
    command->SetRenderTarget(*paintable.GetSupport());
    command->Blit(source, *paintable.GetSupport());
    command->SetRenderTarget(*paintable.GetExtend());
    command->Blit(source, *paintable.GetExtend(), *extendMaterial);
}

void PaintManager::Submit(Paintable& paintable) {
    try {
        command->Execute();
    } catch (...) {
        command->Clear();
        // Whatever ran of the list left the textures as it did.
        paintable.SetFullStrokeDue(true);
        paintable.Coverage().MarkAllChanged();
        throw;
    }
    command->Clear();
}
