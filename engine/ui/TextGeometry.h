#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/ui/RichTextSpan.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextSettings.h"

namespace tb::ui {

class Font;
class GlyphAtlas;

// The glyph quads of a rich text: one submesh per atlas page and colour, in order of first use. Rebuilt
// only when the markup, the settings or the font change; the colours of the text itself are not part of
// it, so colour changes and fades cost no rebuild. A rebuild reuses the storage of the last one: a
// percentage rewritten every second allocates nothing once its glyphs are in the atlas.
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
    void AddGlyphs(GlyphAtlas& atlas, float unitsPerPixel);
    // The index list of the batch of that page and colour, added when it is new.
    std::vector<uint32_t>& BatchFor(int page, const std::optional<glm::vec4>& color);

    Mesh _mesh;
    std::vector<Batch> _batches;
    std::string _markup;
    TextSettings _settings;
    const Font* _font = nullptr;
    // Kept between rebuilds for their storage.
    std::vector<RichTextSpan> _spans;  // the first ones those of the markup, the rest spare
    TextLayout _layout;
    std::vector<std::vector<uint32_t>> _indices;  // per batch; only the first Batches().size() are in use
};

}  // namespace tb::ui
