/*
 * Turns the catalogue's JSON into plain level and segment records, stopping at the first problem
 * with a ContentError. Read parses the file and walks the level list, ReadLevel handles one level
 * and ReadSegment one of its segments. An EntryReader made for each level and segment carries the
 * label that goes in front of its error messages. Model and icon names are resolved to paths here,
 * but those files are not opened.
 */
#include "CodeBase/Catalogs/LevelCatalogFile.h"

#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/services/JsonError.h"
#include "engine/services/JsonValue.h"

namespace Pomrel::Catalogs {
namespace {

using tb::services::JsonValue;

// Reads the members of one entry; every problem names the catalogue and the entry.
class EntryReader {
public:
    EntryReader(const std::filesystem::path& file, std::string entry)
        : _file(file), _entry(std::move(entry)) {}

    // Being noreturn, it lets callers use a value straight after the check that would have failed.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw tb::ContentError(_file, _entry + " " + problem);
    }

    // A member written as null is treated like one that is absent.
    JsonValue Required(const JsonValue& object, const std::string& key) const {
        JsonValue value = object.Member(key);
        if (value.IsNull()) Fail("has no '" + key + "'");
        return value;
    }

    float Number(const JsonValue& object, const std::string& key) const {
        JsonValue value = Required(object, key);
        if (!value.IsNumber()) Fail("has no number in '" + key + "'");
        return static_cast<float>(value.AsNumber());
    }

    // A content file named by the entry, relative to the catalogue.
    std::filesystem::path File(const tb::ContentRoot& root, const JsonValue& object,
                               const std::string& key) const {
        std::string name = Text(object, key);
        try {
            return root.Resolve(_file, name);
        } catch (const tb::ContentError& e) {
            // Only the problem text is taken from the caught error, so the new one can put the
            // level's label in front of it.
            Fail(e.Problem());
        }
    }

    std::string Text(const JsonValue& object, const std::string& key) const {
        JsonValue value = Required(object, key);
        if (!value.IsString()) Fail("has no text in '" + key + "'");
        return value.AsString();
    }

    // An array of exactly N numbers; null when it has another shape.
    template <int N>
    static std::optional<glm::vec<N, float>> Numbers(const JsonValue& value) {
        std::vector<JsonValue> elements = value.Elements();
        // The size is checked before any element is indexed: with N = 3, [1, 2] gives null, and so
        // does [1, 2, "3"] at its last element.
        if (!value.IsArray() || elements.size() != N) return std::nullopt;
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) {
            if (!elements[i].IsNumber()) return std::nullopt;
            v[i] = static_cast<float>(elements[i].AsNumber());
        }
        return v;
    }

private:
    // A reference, so the path must outlive the reader. The readers here are locals that end
    // before the caller's path does.
    const std::filesystem::path& _file;
    std::string _entry;
};

glm::vec4 ReadColor(const EntryReader& reader, const JsonValue& segment) {
    std::optional<glm::vec4> color = EntryReader::Numbers<4>(reader.Required(segment, "color"));
    // The test of color comes first because the comparisons dereference it. Both limits are
    // allowed, so [0, 0, 1, 1] passes and [0, 0, 255, 1] fails.
    bool inRange = color && glm::all(glm::greaterThanEqual(*color, glm::vec4(0))) &&
                   glm::all(glm::lessThanEqual(*color, glm::vec4(1)));
    if (!inRange) reader.Fail("has a 'color' in an unknown format (expected [r, g, b, a] from 0 to 1)");
    return *color;
}

LevelCatalogFile::Segment ReadSegment(const EntryReader& reader, const JsonValue& entry) {
    if (!entry.IsObject()) reader.Fail("is not an object");
    LevelCatalogFile::Segment segment;
    segment.Node = reader.Text(entry, "Node");
    segment.Color = ReadColor(reader, entry);
    segment.MaxPercent = reader.Number(entry, "maxPercent");
    // When left out, the field keeps its default of 1 from the struct.
    if (!entry.Member("extendsIslandOffset").IsNull())
        segment.ExtendsIslandOffset = reader.Number(entry, "extendsIslandOffset");
    segment.Area = reader.Number(entry, "area");
    JsonValue spawn = entry.Member("SpawnPosition");
    if (!spawn.IsNull()) {
        segment.SpawnPosition = EntryReader::Numbers<3>(spawn);
        // Leaving the position out is fine, but one that is present must be three numbers. A
        // malformed value is reported, not taken as absent.
        if (!segment.SpawnPosition) reader.Fail("has no [x, y, z] in 'SpawnPosition'");
    }
    return segment;
}

LevelCatalogFile::Level ReadLevel(const std::filesystem::path& file, const tb::ContentRoot& root, int number,
                                  const JsonValue& entry) {
    // Numbers in messages count from 1, so the second level's first segment is reported as "level
    // 2, segment 1".
    std::string name = "level " + std::to_string(number);
    EntryReader reader(file, name);
    if (!entry.IsObject()) reader.Fail("is not an object");
    LevelCatalogFile::Level level;
    level.Model = reader.File(root, entry, "Model");
    level.GoalIco = reader.File(root, entry, "GoalIco");
    level.PaintedPercent = reader.Number(entry, "_paintedPercent");
    std::vector<JsonValue> segments = reader.Required(entry, "_paintables").Elements();
    if (segments.empty()) reader.Fail("has no segments in '_paintables'");
    for (size_t i = 0; i < segments.size(); ++i) {
        EntryReader segmentReader(file, name + ", segment " + std::to_string(i + 1));
        // Segments keep the order of the file, which the picture template relies on for painting
        // order.
        level.Paintables.push_back(ReadSegment(segmentReader, segments[i]));
    }
    return level;
}

JsonValue ParseCatalog(const std::filesystem::path& file, const tb::ContentRoot& root) {
    try {
        return JsonValue::Parse(root.Read(file));
    } catch (const tb::services::JsonError& e) {
        // The parser's message is made to follow "is", so the text reads on from the file's name.
        // Only JSON errors are converted here.
        throw tb::ContentError(file, std::string("is ") + e.what());
    }
}

}  // namespace

std::vector<LevelCatalogFile::Level> LevelCatalogFile::Read(const std::filesystem::path& catalogFile,
                                                            const tb::ContentRoot& root) {
    JsonValue levels = ParseCatalog(catalogFile, root).Member("Levels");
    if (!levels.IsArray()) throw tb::ContentError(catalogFile, "has no 'Levels' list");
    std::vector<JsonValue> entries = levels.Elements();
    // An empty list is refused, so a successful Read returns at least one level.
    if (entries.empty()) throw tb::ContentError(catalogFile, "lists no levels");
    std::vector<Level> result;
    for (size_t i = 0; i < entries.size(); ++i)
        result.push_back(ReadLevel(catalogFile, root, static_cast<int>(i) + 1, entries[i]));
    return result;
}

}  // namespace Pomrel::Catalogs
