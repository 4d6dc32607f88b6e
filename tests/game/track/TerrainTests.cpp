/*
 * Checks that terrain heights survive a save and restore through a backup, and that a shaper's
 * temporary bounds collider is created and removed under the right conditions. The two parts share
 * no state.
 */
#include "game/track/TerrainBackup.h"
#include "game/track/TerrainHeightGrid.h"
#include "game/track/TerrainShaper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

TEST(TerrainBackup, SavedAndRestoredHeightsStayTheSame) {
    TerrainHeightGrid terrain(9);
    TerrainHeightGrid::Grid grid(9, std::vector<float>(9));
    // Every cell gets its own value from 0 to 80/81, so swapped rows and columns would show.
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<float>(i * 9 + j) / 81.0f;
    terrain.SetHeights(0, 0, grid);
    TerrainBackup backup;
    backup.SaveFrom(terrain);
    EXPECT_EQ(backup.width, 9);
    // The backup is one flat array, row after row: row 2, column 5 is at index 23.
    EXPECT_FLOAT_EQ(backup.heights[2 * 9 + 5], grid[2][5]);
    // Overwriting the heights first proves that the restore really writes them back.
    terrain.SetHeights(0, 0, TerrainHeightGrid::Grid(9, std::vector<float>(9, 0.5f)));
    backup.RestoreTo(terrain);
    EXPECT_EQ(terrain.GetHeights(0, 0, 9, 9), grid);
}

TEST_F(TrackTest, BoundsColliderEnclosesTheRenderers) {
    Engine::GameObject* go = Engine::GameObject::Create("Shaper");
    go->transform()->SetPosition({10, 0, 0});
    auto* shaper = go->AddComponent<TerrainShaper>();
    shaper->PrepareBoundsCollider();
    EXPECT_EQ(go->GetComponent<Engine::BoxCollider>(), nullptr);
    // The flag alone is not enough; without a renderer there are no bounds to enclose.
    shaper->shapeByBounds = true;
    shaper->PrepareBoundsCollider();
    EXPECT_EQ(go->GetComponent<Engine::BoxCollider>(), nullptr); // no renderer yet
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Cube));
    go->AddComponent<Engine::MeshRenderer>();
    go->transform()->SetLocalScale({2, 4, 2});
    shaper->PrepareBoundsCollider();
    auto* box = go->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The size is in local space: the unit cube stays 1 on each axis although the object is scaled
    // by 2, 4 and 2.
    ExpectNear(box->size(), {1, 1, 1}, 1e-4f);
    ExpectNear(go->transform()->localScale(), {2, 4, 2}, 1e-6f);
    shaper->DestroyBoundsCollider();
    EXPECT_EQ(go->GetComponent<Engine::BoxCollider>(), nullptr);
}

} // namespace
} // namespace Game::Testing
