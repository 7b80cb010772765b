#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/TintballProcess.h"
#include "tests/engine/services/TempFolder.h"

namespace tb::test {
namespace {

using nlohmann::json;
using testing::HasSubstr;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kRecord = R"({"Level":3,"TutorialPassed":true,"SoundEnabled":true,"MusicEnabled":true,"VibrationEnabled":true})";

// The record goes in as a JSON string, not as a nested object, so dump() escapes its quotes:
// {"Level":0} becomes {"Progress":"{\"Level\":0}"}.
std::string StoreOf(const std::string& progress) { return json{{"Progress", progress}}.dump(); }

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before a game is started. Old content is replaced, and the parent folder must already exist.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The data folder after a run holds `bytes` still: in the store file, or byte for byte in a file kept
// aside beside it.
bool StillHeld(const fs::path& data, const std::string& bytes) {
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("store.json") && ReadText(entry.path()) == bytes) return true;
    }
    return false;
}

// Edits the JSON of a content file in place.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    // Parsing throws on malformed text, so this works only on a file that is still intact. The
    // file is rewritten in compact form, with the edit as the only change in its values.
    json value = json::parse(ReadText(file));
    edit(value);
    Write(file, value.dump());
}

// The first level's picture with its first index pointing far past its vertices.
void IndexOutOfRange(const fs::path& levels) {
    // Follows the glTF chain from the first primitive to its index accessor, then to that
    // accessor's buffer view and the view's place in the binary file. Only the view's offset is
    // used, so the indices have to begin where the view does.
    json model = json::parse(ReadText(levels / "slab.gltf"));
    const json& indices = model["accessors"][model["meshes"][0]["primitives"][0]["indices"].get<int>()];
    size_t at = model["bufferViews"][indices["bufferView"].get<int>()]["byteOffset"].get<size_t>();
    std::string bin = ReadText(levels / "slab.bin");
    // Four 0xff bytes read as one 32-bit index give 4294967295, the number the expected message
    // quotes. Replacing four bytes by four keeps the file's length and later offsets valid, so the
    // index is the only thing wrong.
    bin.replace(at, 4, std::string(4, '\xff'));
    Write(levels / "slab.bin", bin);
}

// Whatever a file holds, what the game says about it stays short: names and texts from files are quoted
// as excerpts.
constexpr size_t kLongestLine = 400;

size_t LongestLine(const std::string& text) {
    size_t longest = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        longest = std::max(longest, end - at);
        at = end + 1;
    }
    return longest;
}

// A PNG signature and header for a picture of `width` x `height`, and a little more: what a decoder
// would trust to allocate the picture.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(v >> shift & 0xff);
    }
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, '\0');
    return png;
}

class HostileContentTest : public testing::Test {
protected:
    RunOutcome Run(const fs::path& content) {
        std::vector<std::string> arguments{"--headless", "--levels", "levels/test/catalog.json", "--max-seconds", "0.5",
                                           "--size", "16x16", "--data-dir", data.string(), "--events", events.string()};
        if (!content.empty()) arguments.insert(arguments.end(), {"--content-dir", content.string()});
        // A reader that waits on a FIFO would hold the run for ever.
        return RunTintball(arguments, temp.Path(), 120s);
    }

    // The run stopped before it played: status 1, one short line naming `file` with `problem`, and the
    // progress stored before untouched.
    void ExpectRefused(const RunOutcome& run, const std::string& file, const std::string& problem) const {
        EXPECT_EQ(run.Status, 1) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_LE(LongestLine(run.Err), kLongestLine) << run.Err.substr(0, 1000);
        EXPECT_THAT(run.Err, HasSubstr("tintball: "));
        EXPECT_THAT(run.Err, HasSubstr(file));
        EXPECT_THAT(run.Err, HasSubstr(problem));
        EXPECT_EQ(ReadText(data / "store.json"), StoreOf(kRecord));
    }

    fs::path CopyContent() {
        fs::path content = temp / "content";
        fs::remove_all(content);
        fs::copy(TINTBALL_CONTENT_DIR, content, fs::copy_options::recursive);
        fs::create_directories(data);
        Write(data / "store.json", StoreOf(kRecord));
        return content;
    }

    // Must stay declared before `data` and `events`, whose initialisers use it: members are
    // initialised in declaration order.
    TempFolder temp;
    fs::path data = temp / "data", events = temp / "events.jsonl";
};

// A store or progress record the game cannot take is a warning naming it; the game starts from what it
// can take, and the bytes that were there are still there, in the store or kept aside.
TEST_F(HostileContentTest, ABrokenStoreOrRecordIsOneWarningAndTheGamePlaysOn) {
    // `Level` is the level the goal popup must show, and an empty `Warning` means that no warning
    // at all may appear.
    struct Case {
        std::string Label;
        std::string Store;
        int Level;
        std::string Warning;
    };
    std::string binary;
    // Holds each byte value once, beginning with a zero byte, which std::string keeps like any
    // other.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    // The huge store is well-formed JSON of a little over 2097152 bytes, about twice the limit, so
    // its size is what gets it refused. Level 2147483647 is the largest 32-bit int and must be
    // accepted as it is, while 1e309 lies beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"truncated store", StoreOf(kRecord).substr(0, 40), 1, "is not valid JSON"},
        {"empty store", "", 1, "is not valid JSON"},
        {"binary store", binary, 1, "is not valid JSON"},
        {"huge store", "{\"Progress\": \"" + std::string(1 << 21, ' ') + "\"}", 1, "is larger than 1048576 bytes"},
        {"level 0", StoreOf(R"({"Level":0})"), 1, "Stored progress has level 0; playing from level 1."},
        {"level -5", StoreOf(R"({"Level":-5})"), 1, "Stored progress has level -5; playing from level 1."},
        {"level 2^31-1", StoreOf(R"({"Level":2147483647})"), 2147483647, ""},
        {"level of text", StoreOf(R"({"Level":"abc"})"), 1, "Stored progress member Level holds \"abc\", not a whole number"},
        {"level past any double", StoreOf(R"({"Level":1e309})"), 1, "Stored progress is not valid JSON (a number out of range)"},
        {"record not an object", StoreOf("[3]"), 1, "Stored progress is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Clears out whatever the previous case left, including files set aside, so that the run
        // sees this case's store alone.
        fs::remove_all(data);
        fs::create_directories(data);
        Write(data / "store.json", c.Store);
        RunOutcome run = Run({});
        EXPECT_EQ(run.Status, 0) << run.Err;
        // Needs its own branch because an empty substring is found in any text and would check
        // nothing.
        if (c.Warning.empty()) {
            EXPECT_THAT(run.Err, testing::Not(HasSubstr("[Warning]"))) << run.Err;
        } else {
            EXPECT_THAT(run.Err, HasSubstr(c.Warning));
        }
        EXPECT_EQ(GoalLevel(events), c.Level);
        EXPECT_TRUE(StillHeld(data, c.Store)) << "the stored bytes are kept";
    }
}

// A content file that is broken stops the game before it plays: one line naming the file, status 1,
// and the progress stored before is untouched.
TEST_F(HostileContentTest, ABrokenContentFileIsOneLineNamingItAndStatus1) {
    struct Case {
        std::string Label;
        std::function<void(const fs::path& content)> Break;
        std::string File;  // in the content folder
        std::string Problem;
    };
    const Case cases[] = {
        {"shader that fails to compile", [](auto& c) { Write(c / "shaders/lit.frag", "void main() { oops }\n"); },
         "shaders/lit.frag", "shader error"},
        {"sound that fails to decode", [](auto& c) { Write(c / "sounds/win.ogg", "OggS, but no sound"); },
         "sounds/win.ogg", "cannot load the sound clip"},
        {"truncated sound",
         [](auto& c) {
             std::string ogg = ReadText(c / "sounds/click.ogg");
             Write(c / "sounds/click.ogg", ogg.substr(0, ogg.size() / 3));
         },
         "sounds/click.ogg", "cannot load the sound clip"},
        {"sound catalogue that is no JSON", [](auto& c) { Write(c / "sounds/catalog.json", "{\"UISoundCatalog\": "); },
         "sounds/catalog.json", "is not valid JSON"},
        {"input description with a member of the wrong kind",
         [](auto& c) { Write(c / "input/controls.json", R"({"name": "Controls", "maps": {"name": "Sphere"}})"); },
         "input/controls.json", "the action set has \"maps\" that is not a list"},
        {"catalogue with no levels", [](auto& c) { Write(c / "levels/test/catalog.json", R"({"Levels": []})"); },
         "levels/test/catalog.json", "lists no levels"},
        {"catalogue with an unknown colour",
         [](auto& c) { EditJson(c / "levels/test/catalog.json", [](json& j) { j["Levels"][0]["_paintables"][0]["color"] = "teal"; }); },
         "levels/test/catalog.json", "has a 'color' in an unknown format"},
        {"picture with an index out of range", [](auto& c) { IndexOutOfRange(c / "levels/test"); }, "levels/test/slab.gltf",
         "has the index 4294967295, past its"},
        {"picture without texture coordinates",
         [](auto& c) {
             EditJson(c / "levels/test/slab.gltf", [](json& m) { m["meshes"][0]["primitives"][0]["attributes"].erase("TEXCOORD_0"); });
         },
         "levels/test/slab.gltf", "has no texture coordinates"},
        {"picture with a huge vertex count",
         [](auto& c) { EditJson(c / "levels/test/slab.gltf", [](json& m) { m["accessors"][0]["count"] = 2147483647; }); },
         "levels/test/slab.gltf", "reaches past the end of its buffer view"},
        {"picture whose buffer view points outside its file",
         [](auto& c) { EditJson(c / "levels/test/slab.gltf", [](json& m) { m["bufferViews"][3]["byteOffset"] = 1 << 20; }); },
         "levels/test/slab.gltf", "reaches past the end of buffer 0"},
        {"picture with a buffer at an external URI",
         [](auto& c) {
             EditJson(c / "levels/test/slab.gltf", [](json& m) { m["buffers"][0]["uri"] = "https://example.com/slab.bin"; });
         },
         "levels/test/slab.gltf", "which is missing or not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::path content = temp / "content";
        fs::remove_all(content);
        fs::copy(TINTBALL_CONTENT_DIR, content, fs::copy_options::recursive);
        c.Break(content);
        fs::create_directories(data);
        Write(data / "store.json", StoreOf(kRecord));
        ExpectRefused(Run(content), (content / c.File).string(), c.Problem);
    }
}

// Every file the game reads from its content folder goes through one gate: a FIFO in its place (which
// would hold a plain read for ever), a link to a copy outside the folder, or a link to a device, stops
// the game with one line naming it.
TEST_F(HostileContentTest, EveryContentFileThatIsAFifoOrALinkOutsideIsOneLineAndStatus1) {
    fs::path content = CopyContent(), outside = temp / "outside";
    const std::string files[] = {"shaders/lit.frag", "shaders/lighting.glsl", "input/controls.json",
                                 "sounds/mixer.json", "sounds/catalog.json", "sounds/click.ogg",
                                 "sprites/sprites.json", "sprites/panel.png", "sprites/confetti.png",
                                 "fonts/DejaVuSans.ttf", "levels/test/catalog.json", "levels/test/slab.gltf",
                                 "levels/test/slab.bin", "levels/test/slab.png"};
    struct Replacement {
        std::string Label;
        std::function<void(const fs::path& file, const fs::path& copy)> Make;
        std::string Problem;
    };
    const Replacement replacements[] = {
        {"FIFO", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is a FIFO"},
        {"link outside", [](const fs::path& file, const fs::path& copy) { fs::create_symlink(copy, file); },
         "lies outside the content folder"},
    };
    for (const std::string& name : files) {
        fs::path file = content / name, copy = outside / name, kept = temp / "kept";
        fs::create_directories(copy.parent_path());
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        fs::rename(file, kept);
        for (const Replacement& r : replacements) {
            SCOPED_TRACE(name + " as a " + r.Label);
            r.Make(file, copy);
            ExpectRefused(Run(content), file.filename().string(), r.Problem);
            fs::remove(file);
        }
        fs::rename(kept, file);
    }
    for (const std::string name : {"levels/test/slab.bin", "sounds/click.ogg"}) {
        SCOPED_TRACE(name + " as a link to /dev/zero");
        fs::path file = content / name;
        fs::rename(file, temp / "kept");
        fs::create_symlink("/dev/zero", file);
        ExpectRefused(Run(content), file.filename().string(), "lies outside the content folder");
        fs::remove(file);
        fs::rename(temp / "kept", file);
    }
}

// Each kind of content file has a limit, in bytes and for pictures in pixels, checked before the file is
// read or decoded: past it, one line names the file and the limit. Sparse files make the gigabytes.
TEST_F(HostileContentTest, ContentPastItsLimitIsOneLineNamingTheFileAndTheLimit) {
    auto grow = [](uint64_t bytes) { return [bytes](const fs::path& file) { fs::resize_file(file, bytes); }; };
    struct Case {
        std::string File;
        std::function<void(const fs::path& file)> Break;
        std::string Problem;
    };
    const Case cases[] = {
        {"levels/test/slab.gltf", grow(uint64_t{2} << 30), "is larger than 32 MiB, the limit for a glTF model"},
        {"levels/test/slab.bin", grow(uint64_t{3} << 30), "is larger than 64 MiB, the limit for a glTF buffer"},
        {"levels/test/slab.png", [](const fs::path& file) { Write(file, PngHeader(16000, 16000)); },
         "is 16000 x 16000 pixels, larger than 2048 x 2048, the limit for an image"},
        {"levels/test/catalog.json", grow(uint64_t{1} << 30), "the limit for a level catalogue"},
        {"shaders/lit.frag", grow(uint64_t{1} << 30), "the limit for a shader"},
        {"sounds/click.ogg", grow(uint64_t{1} << 30), "the limit for a sound clip"},
        {"sprites/panel.png", grow(uint64_t{1} << 30), "the limit for an image"},
        {"fonts/DejaVuSans.ttf", grow(uint64_t{1} << 30), "the limit for a font"},
        {"input/controls.json", grow(uint64_t{1} << 30), "the limit for a description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        fs::path content = CopyContent();
        c.Break(content / c.File);
        ExpectRefused(Run(content), fs::path(c.File).filename().string(), c.Problem);
    }
}

// A script of ten million lines is refused at its limit, before the game starts, instead of being
// taken whole.
TEST_F(HostileContentTest, AScriptPastItsLimitIsOneLineAndStatus1) {
    fs::create_directories(data);
    Write(data / "store.json", StoreOf(kRecord));
    Write(temp / "long.jsonl", std::string(10'000'000, '\n'));
    RunOutcome run = RunTintball({"--headless", "--max-seconds", "0.5", "--size", "16x16", "--data-dir", data.string(),
                                  "--script", (temp / "long.jsonl").string()},
                                 temp.Path(), 120s);
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_EQ(run.Err, "tintball: the input script '" + (temp / "long.jsonl").string() +
                           "' is larger than 4 MiB, the limit for a script\n");
    EXPECT_EQ(ReadText(data / "store.json"), StoreOf(kRecord));
}

// What the game says about a broken file quotes at most a short excerpt of it, however long the name or
// the text it would quote.
TEST_F(HostileContentTest, AMessageQuotesAShortExcerptOfAnyInput) {
    std::string huge(4 << 20, 'x');
    struct Case {
        std::string Label;
        std::function<void(const fs::path& content)> Break;
        std::string Problem;
    };
    const Case cases[] = {
        {"a data: URI that does not decode",
         [](const fs::path& c) {
             EditJson(c / "levels/test/slab.gltf", [](json& m) {
                 m["buffers"][0]["uri"] = "data:application/octet-stream;base64," + std::string(20 << 20, 'A');
             });
         },
         "is not a valid glTF file"},
        {"a buffer named by a path of megabytes",
         [&](const fs::path& c) { EditJson(c / "levels/test/slab.gltf", [&](json& m) { m["buffers"][0]["uri"] = huge; }); },
         "bytes), which"},
        {"a model name of megabytes",
         [&](const fs::path& c) {
             EditJson(c / "levels/test/catalog.json", [&](json& j) { j["Levels"][0]["Model"] = huge; });
         },
         "bytes)', which"},
        {"a node name of megabytes with escapes",
         [&](const fs::path& c) {
             EditJson(c / "levels/test/catalog.json", [&](json& j) { j["Levels"][0]["_paintables"][0]["Node"] = "\x1b[2J" + huge; });
         },
         "has no node named '\\x1b[2Jxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        fs::path content = CopyContent();
        c.Break(content);
        RunOutcome run = Run(content);
        ExpectRefused(run, "levels/test/", c.Problem);
        EXPECT_EQ(run.Err.find('\x1b'), std::string::npos);
    }
}

}  // namespace
}  // namespace tb::test
