/*
 * Turns the catalogue's JSON into a list of level records, stopping with an exception at the first
 * problem it finds. Read parses the file and hands each entry to ReadLevel, which hands each
 * segment on to ReadSegment. Both take their values through an EntryReader, which carries the file
 * and the entry's position so that an error says where it arose. Numbers are compared with a range
 * as doubles before they are narrowed to float.
 */
#include "CodeBase/Catalogs/LevelCatalogFile.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Excerpt.h"
#include "engine/services/JsonError.h"
#include "engine/services/JsonValue.h"

namespace Pomrel::Catalogs {
namespace {

using tb::services::JsonValue;

// Where a number of the catalogue may lie; Low itself only when it is not open.
struct Range {
    double Low;
    bool LowOpen;
    double High;

    // A NaN fails these comparisons, so it counts as outside whatever the bounds are.
    bool Holds(double v) const { return (LowOpen ? v > Low : v >= Low) && v <= High; }
    std::string Describe() const {
        // The largest float as High stands for no upper limit worth naming: kArea reads "above 0",
        // while kPercent reads "in (0, 100]".
        if (High == std::numeric_limits<float>::max()) return LowOpen ? "above " + Text(Low) : "from " + Text(Low);
        return std::string(LowOpen ? "in (" : "in [") + Text(Low) + ", " + Text(High) + "]";
    }
    static std::string Text(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return text;
    }
};

constexpr Range kPercent{0, true, 100};
constexpr Range kIslandOffset{0, false, 16};
constexpr Range kArea{0, true, std::numeric_limits<float>::max()};
// Both bounds are finite, so infinities are turned away along with doubles too large for a float.
constexpr Range kAnyFloat{-std::numeric_limits<float>::max(), false, std::numeric_limits<float>::max()};

// Reads the members of one entry; every problem names the catalogue and the entry.
class EntryReader {
public:
    EntryReader(const std::filesystem::path& file, std::string entry)
        : _file(file), _entry(std::move(entry)) {}

    // `problem` continues a sentence that starts with the entry's name, as in "level 2, segment 1
    // has no 'area'". Callers rely on this not returning: ReadColor dereferences its optional
    // straight after the check.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw tb::ContentError(_file, _entry + " " + problem);
    }

    // A member written as null is reported just like one that is absent.
    JsonValue Required(const JsonValue& object, const std::string& key) const {
        JsonValue value = object.Member(key);
        if (value.IsNull()) Fail("has no '" + key + "'");
        return value;
    }

    // A number within `range`, taken as a float: a value the float cannot hold (1e39) is out of range
    // too, never infinity.
    float Number(const JsonValue& object, const std::string& key, const Range& range) const {
        JsonValue value = Required(object, key);
        if (!value.IsNumber()) Fail("has no number in '" + key + "'");
        double number = value.AsNumber();
        // Has to come before the cast, because converting a double beyond float's range is
        // undefined behaviour.
        if (!range.Holds(number))
            Fail("has '" + key + "' " + Range::Text(number) + ", which is not " + range.Describe());
        return static_cast<float>(number);
    }

    // A content file named by the entry, relative to the catalogue: opened and checked (`open`), or
    // only placed inside the content folder, to be opened and checked when it is read.
    std::filesystem::path File(const tb::ContentRoot& root, const JsonValue& object, const std::string& key,
                               bool open) const {
        std::string name = Text(object, key);
        try {
            if (open) return root.Resolve(_file, name);
        } catch (const tb::ContentError& e) {
            // Thrown again under the catalogue's path with the level's name in front, so the
            // message leads back to the entry that named the file.
            Fail(e.Problem());
        }
        std::string quoted = "'" + tb::Excerpt(name) + "'";
        // An empty name would join to the folder itself, and a NUL would cut the path short once
        // it reaches the operating system.
        if (name.empty() || name.find('\0') != std::string::npos) Fail("names " + quoted + ", which is no file name");
        std::filesystem::path file = _file.parent_path() / std::filesystem::path(name);
        // Tested on the joined path, since an absolute name replaces the catalogue's folder in the
        // join and ".." can climb out of it.
        if (!root.Contains(file)) Fail("names " + quoted + ", which lies outside the content folder");
        return file;
    }

    std::string Text(const JsonValue& object, const std::string& key) const {
        JsonValue value = Required(object, key);
        if (!value.IsString()) Fail("has no text in '" + key + "'");
        return value.AsString();
    }

    // An array of exactly N numbers within `range`; null when it has another shape or a number outside.
    template <int N>
    static std::optional<glm::vec<N, float>> Numbers(const JsonValue& value, const Range& range) {
        std::vector<JsonValue> elements = value.Elements();
        // The count must match exactly: a colour of three numbers is refused, not completed with
        // an alpha.
        if (!value.IsArray() || elements.size() != N) return std::nullopt;
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) {
            if (!elements[i].IsNumber() || !range.Holds(elements[i].AsNumber())) return std::nullopt;
            v[i] = static_cast<float>(elements[i].AsNumber());
        }
        return v;
    }

private:
    // Borrowed, not copied, so the path must outlive the reader; the readers made in ReadLevel are
    // locals and end before the caller's path does.
    const std::filesystem::path& _file;
    std::string _entry;
};

glm::vec4 ReadColor(const EntryReader& reader, const JsonValue& segment) {
    std::optional<glm::vec4> color = EntryReader::Numbers<4>(reader.Required(segment, "color"), Range{0, false, 1});
    if (!color) reader.Fail("has a 'color' in an unknown format (expected [r, g, b, a] from 0 to 1)");
    return *color;
}

LevelCatalogFile::Segment ReadSegment(const EntryReader& reader, const JsonValue& entry) {
    if (!entry.IsObject()) reader.Fail("is not an object");
    LevelCatalogFile::Segment segment;
    segment.Node = reader.Text(entry, "Node");
    segment.Color = ReadColor(reader, entry);
    segment.MaxPercent = reader.Number(entry, "maxPercent", kPercent);
    // Absent or null keeps the default that Segment gives this member; a value that is present
    // must still be in range.
    if (!entry.Member("extendsIslandOffset").IsNull())
        segment.ExtendsIslandOffset = reader.Number(entry, "extendsIslandOffset", kIslandOffset);
    segment.Area = reader.Number(entry, "area", kArea);
    JsonValue spawn = entry.Member("SpawnPosition");
    if (!spawn.IsNull()) {
        segment.SpawnPosition = EntryReader::Numbers<3>(spawn, kAnyFloat);
        // Leaving the position out is allowed and keeps the optional empty, but a malformed one is
        // an error, so a typing mistake is not taken for an omission.
        if (!segment.SpawnPosition) reader.Fail("has no [x, y, z] of finite numbers in 'SpawnPosition'");
    }
    return segment;
}

LevelCatalogFile::Level ReadLevel(const std::filesystem::path& file, const tb::ContentRoot& root, int number,
                                  const JsonValue& entry) {
    // Decides how deeply the level's files are checked: a missing model of level 1 fails here,
    // while one of level 2 passes and shows only when that file is read.
    const bool first = number == 1;
    std::string name = "level " + std::to_string(number);
    EntryReader reader(file, name);
    if (!entry.IsObject()) reader.Fail("is not an object");
    LevelCatalogFile::Level level;
    level.Model = reader.File(root, entry, "Model", first);
    level.GoalIco = reader.File(root, entry, "GoalIco", first);
    level.PaintedPercent = reader.Number(entry, "_paintedPercent", kPercent);
    std::vector<JsonValue> segments = reader.Required(entry, "_paintables").Elements();
    if (segments.empty()) reader.Fail("has no segments in '_paintables'");
    for (size_t i = 0; i < segments.size(); ++i) {
        // Segments get a reader of their own, counted from 1 like the levels: i = 2 in the first
        // level is reported as "level 1, segment 3".
        EntryReader segmentReader(file, name + ", segment " + std::to_string(i + 1));
        level.Paintables.push_back(ReadSegment(segmentReader, segments[i]));
    }
    return level;
}

// Only a JsonError is translated, to add the file's name; other exceptions from reading the file
// pass through unchanged.
JsonValue ParseCatalog(const std::filesystem::path& file, const tb::ContentRoot& root) {
    try {
        return JsonValue::Parse(root.Read(file, LevelCatalogFile::Limit));
    } catch (const tb::services::JsonError& e) {
        throw tb::ContentError(file, std::string("is ") + e.what());
    }
}

}  // namespace

std::vector<LevelCatalogFile::Level> LevelCatalogFile::Read(const std::filesystem::path& catalogFile,
                                                            const tb::ContentRoot& root) {
    JsonValue levels = ParseCatalog(catalogFile, root).Member("Levels");
    if (!levels.IsArray()) throw tb::ContentError(catalogFile, "has no 'Levels' list");
    std::vector<JsonValue> entries = levels.Elements();
    if (entries.empty()) throw tb::ContentError(catalogFile, "lists no levels");
    // Filled in file order, which gives the levels their numbers. A failing entry throws out of
    // the loop and the list is dropped, so the caller gets all the levels or none.
    std::vector<Level> result;
    for (size_t i = 0; i < entries.size(); ++i)
        result.push_back(ReadLevel(catalogFile, root, static_cast<int>(i) + 1, entries[i]));
    return result;
}

}  // namespace Pomrel::Catalogs
