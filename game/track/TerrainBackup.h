#pragma once
// A saved copy of a terrain's height grid that can be written back.
#include <vector>

namespace Game {

class TerrainHeightGrid;

class TerrainBackup {
public:
    int width = 0;
    int height = 0;
    std::vector<float> heights;

    void SaveFrom(const TerrainHeightGrid& terrain);
    void RestoreTo(TerrainHeightGrid& terrain) const;
};

} // namespace Game
