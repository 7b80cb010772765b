/*
 * Tests the lookup of layer names as indices and as bit masks.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"

namespace tb {
namespace {

TEST(Layers, NamesResolveToIndicesAndMasks) {
    Layers layers;
    layers.SetName(8, "Paintable");
    layers.SetName(9, "NonPaintable");
    EXPECT_EQ(layers.NameToLayer("Paintable"), 8);
    EXPECT_EQ(layers.NameToLayer("Missing"), -1);
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    // An unknown name adds no bit, although its index is -1. Layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(layers.GetMask({"Paintable", "NonPaintable", "Missing"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(Layers::Contains(layers.GetMask({"Paintable"}), 8));
    EXPECT_FALSE(Layers::Contains(layers.GetMask({"Paintable"}), 9));
}

}  // namespace
}  // namespace tb
