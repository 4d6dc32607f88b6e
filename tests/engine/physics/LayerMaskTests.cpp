/*
 * Pins the table of layer names and numbers and the masks built from it. The parameterised test
 * takes each named layer both ways; the others cover unknown names, numbers without a name and
 * masks of several layers.
 */
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

struct NamedLayer {
    const char* name;
    int layer;
};

class LayerTable : public ::testing::TestWithParam<NamedLayer> {};

TEST_P(LayerTable, NameAndNumberMapBothWays) {
    EXPECT_EQ(LayerMask::NameToLayer(GetParam().name), GetParam().layer);
    EXPECT_EQ(LayerMask::LayerToName(GetParam().layer), GetParam().name);
    // A mask has one bit per layer: Player, layer 8, gives 1 << 8 = 256.
    EXPECT_EQ(LayerMask::GetMask({GetParam().name}), 1 << GetParam().layer);
}

INSTANTIATE_TEST_SUITE_P(
    , LayerTable,
    ::testing::Values(NamedLayer{"Default", 0}, NamedLayer{"IgnoreRaycast", 2}, NamedLayer{"UI", 5},
                      NamedLayer{"Player", 8}, NamedLayer{"Ghost", 9}, NamedLayer{"Enemy", 10},
                      NamedLayer{"Ground", 11}, NamedLayer{"DriftArea", 12}, NamedLayer{"TrackWall", 13},
                      NamedLayer{"Building", 14}, NamedLayer{"Destroyable", 15}, NamedLayer{"Shard", 16},
                      NamedLayer{"PlayerAmmo", 17}, NamedLayer{"EnemyAmmo", 18}, NamedLayer{"Minimap", 19}));

TEST(LayerMask, UnknownNamesAndNumbersFindNothing) {
    EXPECT_EQ(LayerMask::NameToLayer("player"), -1); // names are exact
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Layer 3 is a valid number without a name; 32 and -1 lie outside the bits of a 32-bit mask.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMask, GetMaskUnitesTheNamedLayersAndSkipsUnknownOnes) {
    // The unknown name must add no bit, leaving 2048 + 4096 = 6144.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "DriftArea", "NoSuchLayer"}), (1 << 11) | (1 << 12));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    const LayerMask mask = LayerMask::GetMask({"Player"});
    EXPECT_EQ(static_cast<int>(mask), 256);
}

} // namespace
