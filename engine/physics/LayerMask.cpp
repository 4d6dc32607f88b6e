#include "engine/physics/LayerMask.h"

#include <array>

namespace Engine {

namespace {

// The project's layer table, the one place the layer numbers are chosen. Layers 0 to 7 are the
// engine's own; the game's layers follow from 8 in a fixed order. Unnamed layers stay empty.
constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default",       // 0
    "TransparentFX", // 1
    "IgnoreRaycast", // 2: left out of the default query mask
    "",              // 3
    "Water",         // 4
    "UI",            // 5
    "",              // 6
    "",              // 7
    "Player",        // 8
    "Ghost",         // 9
    "Enemy",         // 10
    "Ground",        // 11
    "DriftArea",     // 12
    "TrackWall",     // 13
    "Building",      // 14
    "Destroyable",   // 15
    "Shard",         // 16
    "PlayerAmmo",    // 17
    "EnemyAmmo",     // 18
    "Minimap",       // 19
};

} // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    if (layerName.empty()) return -1;
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == layerName) return static_cast<int>(i);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

} // namespace Engine
