/*
 * Each stamp copies the splat map to a temporary texture and blits it back through a brush
 * material, so paint builds up in the map on the graphics device. Initialize makes the brush
 * material and the map, binds the map to the painted object's material and hands it to the
 * histogram, which later answers GetPercent. Painting initialises on demand, whereas the brush
 * setters throw until that has happened.
 */
#include "AssetPacks/TexturePainter/TexturePainter/Scripts/TexturePainter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

using tb::render::RenderTexture;
using tb::render::RenderTextureFormat;

namespace {

struct PainterIds {
    int Color = tb::render::PropertyToID("_Color");
    int Size = tb::render::PropertyToID("_Size");
    int Strength = tb::render::PropertyToID("_Strength");
    int Coordinates = tb::render::PropertyToID("_Coordinates");
    int SplatMap = tb::render::PropertyToID("_SplatMap");
};

// The ids are looked up on the first call and kept, so no lookup runs during static initialisation
// or per stamp.
const PainterIds& PainterPropertyIds() {
    static const PainterIds ids;
    return ids;
}

}  // namespace

TexturePainter::TexturePainter() = default;
TexturePainter::~TexturePainter() = default;

// Needs currentMaterial, and throws without it. A repeat call replaces the map, so earlier paint
// is gone, and both the material and the histogram must be given the new one.
void TexturePainter::Initialize(glm::vec4 color) {
    brushColor = color;
    drawMaterial = std::make_unique<tb::render::Material>(paintShader);
    drawMaterial->SetColor(PainterPropertyIds().Color, color);
    splatMap = std::make_unique<RenderTexture>(textureSize, textureSize, RenderTextureFormat::ARGBFloat);
    CurrentMaterial().SetTexture(PainterPropertyIds().SplatMap, *splatMap);
    histogramCreator.Initialize(*splatMap);
    isInitialized = true;
}

void TexturePainter::Paint(glm::vec2 textureCoord) {
    EnsureInitialized();
    Stamp(textureCoord);
}

// The colour stays on the brush material but not in brushColor, so later one-argument Paint calls
// use it too while BrushColor() still returns the earlier value.
void TexturePainter::Paint(glm::vec2 textureCoord, glm::vec4 color) {
    EnsureInitialized();
    DrawMaterial().SetColor(PainterPropertyIds().Color, color);
    Stamp(textureCoord);
}

void TexturePainter::SetCurrentMaterial(std::shared_ptr<tb::render::Material> mat) {
    currentMaterial = std::move(mat);
    Initialize(brushColor);
}

void TexturePainter::SetTexture(std::string_view textureName, const tb::render::Texture& texture) {
    CurrentMaterial().SetTexture(textureName, texture);
}

void TexturePainter::SetBrushColor(glm::vec4 color) {
    brushColor = color;
    tb::render::Material& material = DrawMaterial();
    material.SetFloat(PainterPropertyIds().Strength, brushStrength);
    material.SetFloat(PainterPropertyIds().Size, brushSize);
    material.SetColor(PainterPropertyIds().Color, color);
}

void TexturePainter::SetBrushSize(float val) {
    // Out-of-range sizes are pulled to the nearest limit: 0 becomes 1 and 800 becomes 500.
    brushSize = std::clamp(val, 1.0f, 500.0f);
    DrawMaterial().SetFloat(PainterPropertyIds().Size, brushSize);
}

void TexturePainter::SetBrushStrength(float val) {
    brushStrength = std::clamp(val, 0.0f, 1.0f);
    DrawMaterial().SetFloat(PainterPropertyIds().Strength, brushStrength);
}

// Changes only what the object's material shows. Later stamps still go into splatMap, which stays
// hidden until Initialize binds it again.
void TexturePainter::SetFullTexture() {
    if (!fullTexture) throw std::logic_error("the texture painter has no full texture");
    CurrentMaterial().SetTexture(PainterPropertyIds().SplatMap, *fullTexture);
}

float TexturePainter::GetPercent(glm::vec4 color, float fullTextureFillRatio) {
    return histogramCreator.GetPercentOfColor(color, fullTextureFillRatio);
}

void TexturePainter::OnDestroy() { histogramCreator.OnDestroy(); }

void TexturePainter::EnsureInitialized() {
    if (isInitialized) return;
    // The overload without arguments paints in opaque white.
    Initialize();
    tb::Log::Warning(
        "TexturePainter automatic initialized. You should initialize the TexturePainter before use (on "
        "Start/Awake).");
}

void TexturePainter::Stamp(glm::vec2 textureCoord) {
    tb::render::Material& material = DrawMaterial();
    material.SetVector(PainterPropertyIds().Coordinates, glm::vec4(textureCoord, 0, 0));
    // Strength and size are public fields, so they are sent again with each stamp to pick up
    // values assigned without the setters.
    material.SetFloat(PainterPropertyIds().Strength, brushStrength);
    material.SetFloat(PainterPropertyIds().Size, brushSize);
    // The brush reads a copy of the map while it writes the map.
    RenderTexture& copy =
        RenderTexture::GetTemporary(splatMap->Width(), splatMap->Height(), RenderTextureFormat::ARGBFloat);
    tb::render::Graphics::Blit(*splatMap, copy);
    tb::render::Graphics::Blit(copy, *splatMap, &material);
    RenderTexture::ReleaseTemporary(copy);
}

tb::render::Material& TexturePainter::DrawMaterial() {
    if (!drawMaterial) throw std::logic_error("the texture painter is not initialised");
    return *drawMaterial;
}

tb::render::Material& TexturePainter::CurrentMaterial() {
    if (!currentMaterial) throw std::logic_error("the texture painter has no current material");
    return *currentMaterial;
}
