#pragma once
// A square grid of normalized terrain heights (0..1), read and written as whole blocks; grid[i][j]
// has i as the first index.
#include <vector>

namespace Game {

class TerrainHeightGrid {
public:
    using Grid = std::vector<std::vector<float>>;

    explicit TerrainHeightGrid(int resolution = 33);

    int heightmapResolution() const { return _resolution; }
    // The block of width × height values starting at (xBase, yBase); cells outside the grid read 0.
    Grid GetHeights(int xBase, int yBase, int width, int height) const;
    // Writes a block starting at (xBase, yBase); values outside the grid are dropped, each clamped to 0..1.
    void SetHeights(int xBase, int yBase, const Grid& heights);

private:
    int _resolution;
    std::vector<float> _cells;
};

} // namespace Game
