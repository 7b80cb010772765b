/*
 * Checks that level numbers, counted from 1, wrap round the catalogue's entries in both
 * directions, and that a lookup in an empty catalogue throws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CodeBase/Catalogs/LevelCatalog.h"

namespace Pomrel::Catalogs {
namespace {

// Each entry's name carries its position from 1, so the name that comes back tells which entry was
// picked.
LevelCatalog CatalogOf(int count) {
    LevelCatalog catalog;
    for (int i = 1; i <= count; ++i)
        catalog.Levels.push_back({tb::Template("entry " + std::to_string(i), {}), {}});
    return catalog;
}

TEST(LevelCatalogTest, LevelsWrapAroundTheEntriesAndNeverLeaveThem) {
    struct Case {
        int Entries, Level, Entry;
    };
    // The entry is (Level - 1) mod Entries, plus 1: level 4 of 3 gives 3 mod 3 = 0, so entry 1.
    // INT_MIN - 1 does not fit in an int, yet its modulo 4 is 3, so entry 4.
    const Case cases[] = {
        {3, 1, 1},
        {3, 2, 2},
        {3, 3, 3},
        {3, 4, 1},
        {3, 5, 2},
        {12, 12, 12},
        {12, 13, 1},
        {12, 14, 2},
        {1, 7, 1},
        // Below 1 and at the ends of int: the mathematical modulo, without overflow.
        {3, 0, 3},
        {3, -1, 2},
        {4, INT_MIN, 4},
        {4, INT_MAX, 3},
    };
    for (const Case& c : cases) {
        LevelCatalog catalog = CatalogOf(c.Entries);
        EXPECT_EQ(catalog.GetInfoByLevel(c.Level).Paintables.Name(), "entry " + std::to_string(c.Entry))
            << c.Level << " of " << c.Entries;
    }
}

TEST(LevelCatalogTest, AnEmptyCatalogueIsAnError) {
    try {
        LevelCatalog().GetInfoByLevel(1);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the level catalogue has no levels");
    }
}

}  // namespace
}  // namespace Pomrel::Catalogs
