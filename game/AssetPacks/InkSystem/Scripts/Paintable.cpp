#include "AssetPacks/InkSystem/Scripts/Paintable.h"

#include <stdexcept>

#include "AssetPacks/InkSystem/Scripts/PaintManager.h"
#include "AssetPacks/InkSystem/Scripts/StrokeFootprint.h"
#include "CodeBase/Infrastructure/Utils/Remap.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

using tb::render::RenderTexture;

namespace {

std::unique_ptr<RenderTexture> MakeSurfaceTexture() {
    auto texture = std::make_unique<RenderTexture>(Paintable::TEXTURE_SIZE, Paintable::TEXTURE_SIZE,
                                                   tb::render::RenderTextureFormat::ARGB32);
    texture->SetFilterMode(tb::render::FilterMode::Bilinear);
    return texture;
}

}  // namespace

Paintable::Paintable() : _maskTextureID(tb::render::PropertyToID("_MaskTexture")) {}

Paintable::~Paintable() = default;

// The spawn point is held weakly through its object, so one that has been destroyed reads as null,
// just like one never set.
tb::Transform* Paintable::SpawnPosition() const {
    tb::GameObject* spawn = _spawnPosition.Get();
    return spawn ? &spawn->GetTransform() : nullptr;
}

void Paintable::SetSpawnPosition(tb::Transform* spawn) {
    _spawnPosition = spawn ? &spawn->GetGameObject() : nullptr;
}

void Paintable::Init() {
    _paintManager = &PaintManager::instance();
    _maskRenderTexture = MakeSurfaceTexture();
    _extendIslandsRenderTexture = MakeSurfaceTexture();
    _uvIslandsRenderTexture = MakeSurfaceTexture();
    _supportTexture = MakeSurfaceTexture();
    _rend = GetComponent<tb::render::MeshRenderer>();
    if (!_rend) throw std::logic_error("the paintable '" + Name() + "' has no MeshRenderer");
    // The displayed texture is the extended one: sampling along island borders must find paint.
    _rend->GetMaterial().SetTexture(_maskTextureID, *_extendIslandsRenderTexture);
    _paintManager->initTextures(*this);
    _isInitialized = true;
    // A lost GPU context takes the paint with it: the manager draws it back from the last measurement.
    if (!_hearsResets) {
        _hearsResets = true;
        tb::render::GraphicsDevice::Current().AddResetListener(*this, [this] {
            if (PaintManager* manager = _paintManager.Get()) manager->Restore(*this);
        });
    }
}

void Paintable::Fill() { Manager().FullPaint(*this); }

float Paintable::GetFillPercent() {
    float raw = Manager().GetTextureFillPercentage(*this);
    // With maxPercent at 80, a raw share of 40 is reported as 50.
    return Pomrel::Infrastructure::Remap::DoRemap(0, maxPercent, 0, 100, raw);
}

void Paintable::OnDisable() {
    // Until Init has run the texture pointers are null, and there is nothing to release.
    if (!_isInitialized) return;
    _maskRenderTexture->Release();
    _uvIslandsRenderTexture->Release();
    _extendIslandsRenderTexture->Release();
    _supportTexture->Release();
    // Made again empty when next drawn into.
    _fullStrokeDue = true;
    _coverage.MarkAllChanged();
}

StrokeFootprint* Paintable::Footprint() {
    // Before Init too: the level builds its segments' footprints while it loads.
    tb::render::MeshRenderer* renderer = _rend ? _rend.Get() : GetComponent<tb::render::MeshRenderer>();
    const tb::Mesh* mesh = renderer ? renderer->GetMesh().get() : nullptr;
    // Without texture coordinates for every vertex only the whole redraw knows where paint goes.
    if (!mesh || mesh->UVs.size() != mesh->Positions.size()) return nullptr;
    if (!_footprint || !_footprint->Describes(*mesh)) _footprint = std::make_unique<StrokeFootprint>(*mesh);
    return _footprint.get();
}

PaintManager& Paintable::Manager() {
    if (!_isInitialized) throw std::logic_error("the paintable '" + Name() + "' is used before Init");
    if (!_paintManager) throw std::logic_error("the paint manager of '" + Name() + "' no longer exists");
    return *_paintManager;
}
