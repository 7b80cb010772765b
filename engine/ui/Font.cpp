/*
 * Reads a font file through FreeType and answers for its glyphs: measures, indices, advances and
 * coverage bitmaps. Face holds the FreeType state, and a query that depends on size sets that size
 * on it first, so calls for different sizes can be mixed. This changes the face even in const
 * methods. Find shares fonts by file path.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/GlyphAtlas.h"

namespace tb::ui {
namespace {

// FreeType gives these lengths in 1/64 pixel: 832 becomes 13.0.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

// The size fills the upper 32 bits and the glyph the lower, so different pairs get different keys:
// size 2 and glyph 5 give 2 * 4294967296 + 5 = 8589934597.
uint64_t Key(uint32_t glyph, int pixelSize) { return static_cast<uint64_t>(pixelSize) << 32 | glyph; }

}  // namespace

// The FreeType side: one library and one face per font, set to one pixel size at a time. The face reads
// the file's bytes, held here for as long as it lives.
struct Font::Face {
    std::string Bytes;
    FT_Library Library = nullptr;
    FT_Face Handle = nullptr;
    int PixelSize = 0;
    std::unordered_map<uint64_t, float> Advances;

    Face(const ContentRoot& root, const std::filesystem::path& file) : Bytes(root.Read(file, ContentLimits::Font)) {
        if (FT_Error error = FT_Init_FreeType(&Library))
            throw std::runtime_error("FreeType could not start (error " + std::to_string(error) + ")");
        auto* data = reinterpret_cast<const FT_Byte*>(Bytes.data());
        if (FT_Error error = FT_New_Memory_Face(Library, data, static_cast<FT_Long>(Bytes.size()), 0, &Handle)) {
            // A constructor that throws gets no destructor call, so the library is released here.
            FT_Done_FreeType(Library);
            throw std::runtime_error("font file '" + file.string() + "' could not be read (FreeType error " +
                                     std::to_string(error) + ")");
        }
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        // The face goes first: closing the library also frees its faces, which would leave Handle
        // dangling.
        FT_Done_Face(Handle);
        FT_Done_FreeType(Library);
    }

    void SetSize(int pixelSize) {
        if (pixelSize == PixelSize) return;
        if (FT_Error error = FT_Set_Pixel_Sizes(Handle, 0, static_cast<FT_UInt>(pixelSize)))
            throw std::runtime_error("font size " + std::to_string(pixelSize) +
                                     " px is not available (FreeType error " + std::to_string(error) + ")");
        PixelSize = pixelSize;
    }
    // The returned slot belongs to the face and is overwritten by the next Load, so callers take
    // what they need from it before then.
    FT_GlyphSlot Load(uint32_t glyph, int pixelSize, FT_Int32 flags) {
        SetSize(pixelSize);
        if (FT_Error error = FT_Load_Glyph(Handle, glyph, flags))
            throw std::runtime_error("glyph " + std::to_string(glyph) +
                                     " could not be loaded (FreeType error " + std::to_string(error) + ")");
        return Handle->glyph;
    }
};

Font::Font(const ContentRoot& root, const std::filesystem::path& file) : _face(std::make_unique<Face>(root, file)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Find(std::string_view name) {
    static std::map<std::filesystem::path, std::weak_ptr<Font>> loaded;
    const ContentRoot& content = render::GraphicsDevice::Current().Content();
    std::filesystem::path file = content.Folder() / "fonts" / (std::string(name) + ".ttf");
    // Weak, so the map keeps no font alive. A new slot and one whose font has gone both lock to
    // null and lead to a fresh load.
    std::weak_ptr<Font>& slot = loaded[file];
    std::shared_ptr<Font> font = slot.lock();
    if (!font) slot = font = std::make_shared<Font>(content, file);
    return font;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
    _face->SetSize(pixelSize);
    const FT_Size_Metrics& metrics = _face->Handle->size->metrics;
    return {FromFixed(metrics.ascender), FromFixed(metrics.descender), FromFixed(metrics.height)};
}

uint32_t Font::GlyphIndex(char32_t character) const { return FT_Get_Char_Index(_face->Handle, character); }

// A repeat call finds its key in Advances and returns the stored pixels without touching the face
// or its size.
float Font::Advance(uint32_t glyph, int pixelSize) const {
    auto [slot, added] = _face->Advances.try_emplace(Key(glyph, pixelSize), 0.0f);
    if (added) slot->second = FromFixed(_face->Load(glyph, pixelSize, FT_LOAD_DEFAULT)->advance.x);
    return slot->second;
}

Font::Bitmap Font::Rasterize(uint32_t glyph, int pixelSize) const {
    FT_GlyphSlot slot = _face->Load(glyph, pixelSize, FT_LOAD_RENDER);
    const FT_Bitmap& source = slot->bitmap;
    Bitmap bitmap;
    bitmap.Size = {static_cast<int>(source.width), static_cast<int>(source.rows)};
    bitmap.Bearing = {slot->bitmap_left, slot->bitmap_top};
    bitmap.Coverage.resize(static_cast<size_t>(bitmap.Size.x) * bitmap.Size.y);
    for (int row = 0; row < bitmap.Size.y; ++row) {
        // The pitch is the byte distance between source rows and can exceed the width: with width
        // 5 and pitch 8, row 2 is read from byte 16 and written at 10.
        const unsigned char* from = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        std::copy(from, from + bitmap.Size.x,
                  bitmap.Coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.Size.x);
    }
    return bitmap;
}

GlyphAtlas& Font::Atlas() {
    // The atlas keeps a reference to this font, which stays valid because a Font can be neither
    // copied nor moved.
    if (!_atlas) _atlas = std::make_unique<GlyphAtlas>(*this);
    return *_atlas;
}

}  // namespace tb::ui
