#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "SvgPicture.h"

namespace levelgen {

// The committed list of drawings that become levels (tools/gen-levels/drawings.json), in play order:
//   {"Package": "@twemoji/svg@15.0.0",
//    "Drawings": [{"CodePoint": "1f344", "Name": "toadstool", "Kind": "food", "MergeBelow": 12}, ...]}
// A drawing is the package's <CodePoint>.svg; Name names the level's files; MergeBelow (optional) is
// the picture's own colour merging (SvgPicture::Settings); Kind (animal, food, plant, vehicle,
// building, object) is what it shows, so that no two of a kind follow each other.
class DrawingList {
public:
    // A listed drawing makes a picture of at least this many segments.
    static constexpr size_t kLeastSegments = 3;
    struct Drawing {
        std::string CodePoint;
        std::string Kind;
        SvgPicture::Settings Settings;
    };

    static DrawingList Read(const std::filesystem::path& file);

    std::string Package;
    std::vector<Drawing> Drawings;
};

}  // namespace levelgen
