#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/ui/TextSettings.h"

namespace tb::ui {

class Font;
class GlyphAtlas;
class TextLayout;

// The glyph quads of a rich text: one submesh per atlas page and colour, in order of first use. Rebuilt
// only when the markup, the settings or the font change; the colours of the text itself are not part of
// it, so colour changes and fades cost no rebuild.
class TextGeometry {
public:
    struct Batch {
        int Page;                        // of the font's atlas
        std::optional<glm::vec4> Color;  // from the markup; none: the text's own colour
    };

    // Brings the geometry up to date; true when it had to be rebuilt.
    bool Update(Font& font, const std::string& markup, const TextSettings& settings);
    const Mesh& GetMesh() const { return _mesh; }
    // Batch i is submesh i of the mesh.
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    void Rebuild(Font& font, const std::string& markup, const TextSettings& settings);
    void AddGlyphs(const TextLayout& layout, GlyphAtlas& atlas, float unitsPerPixel,
                   std::vector<std::vector<uint32_t>>& indices);
    size_t BatchFor(int page, const std::optional<glm::vec4>& color,
                    std::vector<std::vector<uint32_t>>& indices);

    Mesh _mesh;
    std::vector<Batch> _batches;
    std::string _markup;
    TextSettings _settings;
    const Font* _font = nullptr;
};

}  // namespace tb::ui
