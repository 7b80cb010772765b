/*
 * Reads and resolves files through a ContentRoot built on a real temporary folder and checks that
 * what lies outside it, is no regular file or exceeds a size limit is refused with an exact
 * message. The fixture puts one file inside the root and one beside it; the tests add links,
 * pipes, a sparse file and a thread that swaps a file during reads. A last test covers the
 * excerpts that quote untidy text in messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/ContentError.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Excerpt.h"
#include "tests/engine/services/TempFolder.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Both parts show up in the refusal: "larger than 64 bytes, the limit for a test file".
constexpr ContentLimit kSmall{"a test file", 64};

class ContentRootReadTest : public testing::Test {
protected:
    ContentRootReadTest() {
        std::ofstream(content / "sub/plain.txt") << "inside";
        std::ofstream(folder / "outside.txt") << "outside";
    }

    // The problem a read of `name` (in the content folder) reports; empty when it is read.
    std::string Refusal(const fs::path& name, const ContentLimit& limit = kSmall) const {
        try {
            root.Read(content / name, limit);
            return "";
        } catch (const ContentError& e) {
            // The error names the path as it was asked for, even when that is a link.
            EXPECT_EQ(e.File(), content / name);
            return e.Problem();
        }
    }

    // Runs inside the initialiser of `content`, so the folder and its "sub" exist before `root` is
    // built on them and before the constructor body writes files there.
    static fs::path Made(const fs::path& content) {
        fs::create_directories(content / "sub");
        return content;
    }

    test::TempFolder folder;
    fs::path content = Made(folder / "content");
    ContentRoot root{content};
};

TEST_F(ContentRootReadTest, ReadsRegularFilesInsideLinksThatStayInsideIncluded) {
    // A relative link target is taken from the link's own folder, so this one stays inside the
    // root.
    fs::create_symlink("sub/plain.txt", content / "link.txt");
    fs::create_directory_symlink("sub", content / "again");
    EXPECT_EQ(root.Read(content / "sub/plain.txt", kSmall), "inside");
    EXPECT_EQ(root.Read(content / "link.txt", kSmall), "inside");
    EXPECT_EQ(root.Read(content / "again/plain.txt", kSmall), "inside");
    EXPECT_EQ(root.Read(content / "sub/../sub/plain.txt", kSmall), "inside");
}

// A FIFO, or a link to one, is refused at once instead of holding the read for ever.
TEST_F(ContentRootReadTest, AFifoIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((content / "sub/pipe").c_str(), 0644), 0);
    fs::create_symlink("sub/pipe", content / "to-pipe");
    EXPECT_EQ(Refusal("sub/pipe"), "is a FIFO, not a file");
    EXPECT_EQ(Refusal("to-pipe"), "is a FIFO, not a file");
    try {
        // The name is looked up beside the file that mentions it. That file need not exist: no
        // catalog.json is written here.
        root.Resolve(content / "sub/catalog.json", "pipe");
        ADD_FAILURE() << "resolved";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Problem(), "names 'pipe', which is a FIFO, not a file");
    }
}

// Each is refused with one problem, at once: a device or a sparse file of a gigabyte is not read into
// memory.
TEST_F(ContentRootReadTest, RefusesWhatIsNoRegularFileInsideOrLargerThanTheLimit) {
    fs::create_symlink(folder / "outside.txt", content / "away.txt");
    // The target is outside as well as a device, and being outside is what gets reported.
    fs::create_symlink("/dev/zero", content / "zero");
    // The target would lie inside the root but does not exist, so the problem is a missing file
    // and not a place outside.
    fs::create_symlink(content / "gone", content / "dangling");
    // The limit is inclusive: 64 bytes are read, 65 are refused.
    std::ofstream(content / "limit.txt") << std::string(64, 'x');
    std::ofstream(content / "past.txt") << std::string(65, 'x');
    std::ofstream(content / "sparse.bin").close();
    // Resizing sets the length without writing the bytes, so a file of 2^30 + 1 bytes is quick to
    // make.
    fs::resize_file(content / "sparse.bin", (uint64_t{1} << 30) + 1);
    const struct {
        const char* Name;
        const char* Problem;  // empty: read
    } cases[] = {
        {"sub", "is a folder, not a file"},
        {"away.txt", "lies outside the content folder"},
        {"zero", "lies outside the content folder"},
        {"dangling", "is missing or not a file"},
        {"missing.txt", "is missing or not a file"},
        {"../outside.txt", "lies outside the content folder"},
        {"limit.txt", ""},
        {"past.txt", "is larger than 64 bytes, the limit for a test file"},
        {"sparse.bin", "is larger than 64 bytes, the limit for a test file"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.Name), c.Problem) << c.Name;
    EXPECT_EQ(Refusal("sparse.bin", {"a model", uint64_t{16} << 20}), "is larger than 16 MiB, the limit for a model");
}

// The name is swapped between a plain file and a link to a file outside as fast as it can be, while it
// is read: each read gives the file inside or refuses, never the bytes outside.
TEST_F(ContentRootReadTest, AFileSwappedForALinkWhileItIsOpenedIsNeverFollowed) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no second thread to swap the file with";
#endif
    // The file must exist before the swapper starts, or early reads could be refused just because
    // it is missing.
    std::ofstream(content / "sub/swap.txt") << "inside";
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        for (int i = 0; !done; ++i) {
            // Even rounds prepare a link to the outside file, odd rounds a plain file. Each is
            // finished under a side name and then renamed over swap.txt, which replaces it in one
            // step, so a read finds one or the other and no gap between.
            fs::path next = content / ("sub/next-" + std::to_string(i % 2));
            std::error_code ignored;
            // Clears what a failed rename may have left, since a link can't be created over an
            // existing name.
            fs::remove(next, ignored);
            if (i % 2) {
                std::ofstream(next) << "inside";
            } else {
                fs::create_symlink(folder / "outside.txt", next, ignored);
            }
            fs::rename(next, content / "sub/swap.txt", ignored);
        }
    });
    int read = 0, refused = 0, outside = 0;
    for (int i = 0; i < 20000; ++i) {
        try {
            std::string bytes = root.Read(content / "sub/swap.txt", kSmall);
            ++(bytes == "inside" ? read : outside);
        } catch (const ContentError&) {
            ++refused;
        }
    }
    // Must come before the join, as the swapper loops until it sees the flag.
    done = true;
    swapper.join();
    EXPECT_EQ(outside, 0) << "reads that followed the link, of " << read + outside;
    // These two counts give the zero above its meaning: the reads met both the file and the link.
    // If either were 0, the swap would not have been exercised.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0) << "the swap reached the reads";
}

TEST_F(ContentRootReadTest, ANamedFileIsResolvedOnlyInsideAndQuotedShortInTheRefusal) {
    fs::path catalogue = content / "sub/catalog.json";
    EXPECT_EQ(root.Resolve(catalogue, "plain.txt"), content / "sub/plain.txt");
    auto refusal = [&](const std::string& name) {
        try {
            root.Resolve(catalogue, name);
            return std::string("resolved");
        } catch (const ContentError& e) {
            // The catalogue is blamed, as the file holding the bad name, and not the file it
            // names.
            EXPECT_EQ(e.File(), catalogue);
            return e.Problem();
        }
    };
    EXPECT_EQ(refusal("../../outside.txt"), "names '../../outside.txt', which lies outside the content folder");
    std::string longName(1 << 20, 'a');
    std::string problem = refusal(longName + "\n\x1b[2J");
    EXPECT_LT(problem.size(), 160u) << problem;
    // The size is that of the whole name: 1048576 letters plus the 5 bytes of the newline and
    // escape sequence.
    EXPECT_THAT(problem, HasSubstr("(1048581 bytes)"));
    // The explicit length keeps the zero byte in the string; without it the name would be just
    // "a".
    EXPECT_THAT(refusal(std::string("a\0b", 3)), HasSubstr("which is no file name"));
}

TEST(ExcerptTest, QuotesShortPrintableTextAsItIsAndEscapesAndCutsTheRest) {
    const struct {
        std::string Text;
        // Counts characters of the quoted result, not bytes of the text. With a limit of 4, "ab"
        // fits, but the newline would add four characters as \x0a, so the quote stops before it.
        // The count in brackets is the size of the original text, and text that just fits gets
        // none.
        size_t Limit;
        std::string Quoted;
    } cases[] = {
        {"Grass", 64, "Grass"},
        {"", 64, ""},
        {"tab\there\n", 64, "tab\\x09here\\x0a"},
        {"\x1b[31mred", 64, "\\x1b[31mred"},
        {"caf\xc3\xa9", 64, "caf\\xc3\\xa9"},
        {"abcdefghij", 4, "abcd... (10 bytes)"},
        {"ab\ncd", 4, "ab... (5 bytes)"},  // an escape is never cut in two
        {"abcd", 4, "abcd"},
    };
    for (const auto& c : cases) EXPECT_EQ(Excerpt(c.Text, c.Limit), c.Quoted) << c.Text;
}

}  // namespace
}  // namespace tb
