#pragma once
// Physics layers: 32 numbered layers, some of them named, and masks of layers as bit sets
// (bit n set = layer n included). The names are the project's layer table (LayerMask.cpp).
#include <initializer_list>
#include <string_view>

namespace Engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The layer of that exact name, or -1 when no layer has it.
    static int NameToLayer(std::string_view layerName);
    // The name of a layer 0..31; empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
};

} // namespace Engine
