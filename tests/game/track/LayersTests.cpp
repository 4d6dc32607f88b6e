/*
 * Checks that a layer mask is tested by the bit of the layer wrapped to 32, and that the named
 * layers agree with the engine's own name table.
 */
#include "game/track/Layers.h"

#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

struct ContainsCase {
    int mask;
    int layer;
    bool expected;
};

class LayersContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(LayersContains, TestsTheBitOfTheLayerModulo32) {
    EXPECT_EQ(Layers::Contains(GetParam().mask, GetParam().layer), GetParam().expected)
        << "mask " << GetParam().mask << " layer " << GetParam().layer;
}

// Layer 33 wraps to bit 1, so it is in 1 << 1 but not in 1 << 2. Layer -1 wraps to bit 31, where a
// remainder that kept the sign would give -1. The top bit is shifted as unsigned because it does
// not fit a positive int.
INSTANTIATE_TEST_SUITE_P(, LayersContains,
                         ::testing::Values(ContainsCase{1 << 1, 33, true}, ContainsCase{1 << 1, 1, true},
                                           ContainsCase{1 << 2, 33, false}, ContainsCase{1 << 8, 8, true},
                                           ContainsCase{~(1 << 8), 8, false}, ContainsCase{0, 0, false},
                                           ContainsCase{static_cast<int>(1u << 31), -1, true},
                                           ContainsCase{static_cast<int>(1u << 31), 31, true}));

TEST(Layers, NumbersComeFromTheProjectLayerTable) {
    const std::pair<int, const char*> layers[] = {
        {Layers::Default(), "Default"},         {Layers::Player(), "Player"},
        {Layers::Ghost(), "Ghost"},             {Layers::Enemy(), "Enemy"},
        {Layers::Ground(), "Ground"},           {Layers::DriftArea(), "DriftArea"},
        {Layers::TrackWall(), "TrackWall"},     {Layers::Building(), "Building"},
        {Layers::Destroyable(), "Destroyable"}, {Layers::Shard(), "Shard"},
        {Layers::PlayerAmmo(), "PlayerAmmo"},   {Layers::EnemyAmmo(), "EnemyAmmo"},
        {Layers::Minimap(), "Minimap"}};
    for (const auto& [number, name] : layers) {
        // Keeps a name that is absent from the table from passing just because both sides return
        // the same negative number.
        EXPECT_GE(number, 0) << name;
        EXPECT_EQ(number, Engine::LayerMask::NameToLayer(name)) << name;
    }
}

} // namespace
} // namespace Game::Testing
