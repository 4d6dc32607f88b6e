/*
 * Copies a terrain's whole height grid into one flat array and writes it back from there, with the
 * first grid index as the major one in both directions.
 */
#include "game/track/TerrainBackup.h"

#include "engine/core/Reflect.h"
#include "game/track/TerrainHeightGrid.h"

namespace Game {

void TerrainBackup::SaveFrom(const TerrainHeightGrid& terrain) {
    const int r = terrain.heightmapResolution();
    const TerrainHeightGrid::Grid grid = terrain.GetHeights(0, 0, r, r);
    width = height = r;
    heights.assign(static_cast<size_t>(r) * static_cast<size_t>(r), 0.0f);
    // With r = 33, grid[2][3] goes to 2 * 33 + 3 = 69; RestoreTo relies on the same layout.
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < r; ++j)
            heights[static_cast<size_t>(i * r + j)] = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

void TerrainBackup::RestoreTo(TerrainHeightGrid& terrain) const {
    // An empty backup, or one with fewer heights than its size demands, leaves the terrain
    // untouched.
    if (width <= 0 || height <= 0 || heights.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    TerrainHeightGrid::Grid grid(static_cast<size_t>(width), std::vector<float>(static_cast<size_t>(height), 0.0f));
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)] = heights[static_cast<size_t>(i * height + j)];
    terrain.SetHeights(0, 0, grid);
}

ENGINE_REFLECT(TerrainBackup, "Game.TerrainBackup", FIELD(width), FIELD(height), FIELD(heights));

} // namespace Game
