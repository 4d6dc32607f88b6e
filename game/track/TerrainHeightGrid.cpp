/*
 * Keeps a square height field in one flat array and copies rectangular blocks in and out, checking
 * each cell against the borders so that a block may overlap them.
 */
#include "game/track/TerrainHeightGrid.h"

#include <algorithm>

namespace Game {

// Raises the resolution to at least 1. _resolution must stay declared before _cells, whose size is
// computed from it.
TerrainHeightGrid::TerrainHeightGrid(int resolution)
    : _resolution(std::max(resolution, 1)),
      _cells(static_cast<size_t>(_resolution) * static_cast<size_t>(_resolution), 0.0f) {}

TerrainHeightGrid::Grid TerrainHeightGrid::GetHeights(int xBase, int yBase, int width, int height) const {
    Grid grid(static_cast<size_t>(std::max(height, 0)), std::vector<float>(static_cast<size_t>(std::max(width, 0)), 0.0f));
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // The first index moves along y, the second along x: with bases x 2 and y 5,
            // grid[1][3] is row 6, column 5.
            const int row = yBase + i, column = xBase + j;
            if (row >= 0 && row < _resolution && column >= 0 && column < _resolution)
                grid[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                    _cells[static_cast<size_t>(row * _resolution + column)];
        }
    return grid;
}

void TerrainHeightGrid::SetHeights(int xBase, int yBase, const Grid& heights) {
    for (size_t i = 0; i < heights.size(); ++i)
        for (size_t j = 0; j < heights[i].size(); ++j) {
            const int row = yBase + static_cast<int>(i), column = xBase + static_cast<int>(j);
            if (row >= 0 && row < _resolution && column >= 0 && column < _resolution)
                _cells[static_cast<size_t>(row * _resolution + column)] = std::clamp(heights[i][j], 0.0f, 1.0f);
        }
}

} // namespace Game
