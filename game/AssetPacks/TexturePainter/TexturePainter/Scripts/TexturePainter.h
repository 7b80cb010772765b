#pragma once

#include <memory>
#include <string_view>

#include "AssetPacks/TexturePainter/TexturePainter/Scripts/ColorHistogramCreator.h"
#include "engine/core/Math.h"

namespace tb::render {
class Material;
class RenderTexture;
class Shader;
class Texture;
}  // namespace tb::render

// Paints brush stamps at texture coordinates into a floating-point splat map that the painted
// object's material shows as "_SplatMap", and measures the map's share of a colour.
class TexturePainter {
public:
    static constexpr int textureSize = 1024;

    // Authored.
    ColorHistogramCreator histogramCreator;
    std::shared_ptr<tb::render::Shader> paintShader;
    std::shared_ptr<tb::render::Material> currentMaterial;
    // Full texture is full painted version of splatMap.
    std::shared_ptr<tb::render::Texture> fullTexture;
    float brushSize = 16;     // 1 to 500, texels of the splat map
    float brushStrength = 1;  // 0 to 1

    TexturePainter();
    ~TexturePainter();

    void Initialize(glm::vec4 brushColor);
    void Initialize() { Initialize(glm::vec4(1)); }
    void Paint(glm::vec2 textureCoord);
    void Paint(glm::vec2 textureCoord, glm::vec4 brushColor);
    // Stores the material and initialises again: a new draw material and a new splat map.
    void SetCurrentMaterial(std::shared_ptr<tb::render::Material> mat);
    void SetTexture(std::string_view textureName, const tb::render::Texture& texture);
    void SetBrushColor(glm::vec4 color);
    void SetBrushSize(float val);
    void SetBrushStrength(float val);
    void SetFullTexture();
    float GetPercent(glm::vec4 color, float fullTextureFillRatio);
    void OnDestroy();

    tb::render::RenderTexture* SplatMap() const { return splatMap.get(); }
    glm::vec4 BrushColor() const { return brushColor; }
    bool IsInitialized() const { return isInitialized; }

private:
    void EnsureInitialized();
    void Stamp(glm::vec2 textureCoord);
    tb::render::Material& DrawMaterial();
    tb::render::Material& CurrentMaterial();

    std::unique_ptr<tb::render::RenderTexture> splatMap;
    std::unique_ptr<tb::render::Material> drawMaterial;
    glm::vec4 brushColor{1};
    bool isInitialized = false;
};
