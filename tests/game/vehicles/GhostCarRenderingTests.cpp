// The player's stored run replayed by the ghost car in a packaged race, seen from above and read back
// headless: the ghost shows on the road, and it is see-through: what lies under it shows through its
// body, so the same pixel of the ghost changes with the colour of the ground under it.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "game/core/storage/Storage.h"
#include "game/flow/GameManager.h"
#include "game/online/RaceGhost.h"
#include "game/track/Layers.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;
using Game::GhostCar;
using Game::RaceGhost;
using Game::Testing::RaceFixture;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

int ChannelDistance(const Color32& a, const Color32& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class GhostFromAbove : public ::testing::Test {
protected:
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }
    void SetUp() override {
        if (!Engine::Testing::SharedSurface(kWidth, kHeight)) GTEST_SKIP() << "no headless rendering here";
        race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
        ASSERT_TRUE(race.Manager()->ghostCar);
        // A first race gives the start; then a run standing still 15 m down the road is stored.
        ASSERT_TRUE(race.Start(0));
        const Vector3 start = race.Car()->transform()->position();
        const Engine::Quaternion facing = race.Car()->transform()->rotation();
        ghostAt = start + facing * Vector3{0.0f, 0.0f, -15.0f}; // the car's nose is its -z axis
        race.Manager()->GameOver();
        race.StepFrames(5);
        auto run = std::make_shared<RaceGhost>();
        run->time = 40.0f;
        const Vector3 euler = facing.eulerAngles();
        std::vector<Game::RecordEntry> records;
        for (int t = 0; t <= 40; ++t)
            records.emplace_back(static_cast<float>(t), ghostAt.x, ghostAt.y, ghostAt.z, euler.x, euler.y, euler.z,
                                 false, false);
        run->data = RaceGhost::CreateGhostData(records);
        RaceGhost::RaceGhosts()[RaceGhost::GetGhostKey(Game::GameMode::None, Game::GameRule::Standard, 0, 0)] = run;
        RaceGhost::RaceGhostsProperty()->Save();
        ASSERT_TRUE(race.Start(0));
        ASSERT_EQ(GhostCar::ActiveCars().size(), 1u);
        ghost = GhostCar::ActiveCars()[0];
        race.Car()->SetEnabled(false); // the player car stays at the start
        race.StepFrames(180);
        ASSERT_GT(ghost->CurrentFade(), 0.99f);
        ASSERT_LT(Vector3::Distance(ghost->transform()->position(), ghostAt), 0.5f);

        // A flat sheet just under the ghost's body, in a colour the test chooses, seen from above.
        Engine::GameObject* sheet = Engine::GameObject::Create("Sheet");
        sheet->transform()->SetPosition(ghostAt + Vector3{0.0f, 0.1f, 0.0f});
        sheet->transform()->SetLocalScale({8.0f, 0.02f, 8.0f});
        sheet->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Cube));
        sheetMaterial = Engine::Material::Create("Engine/Unlit");
        sheet->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(sheetMaterial);
        Engine::GameObject* go = Engine::GameObject::Create("TopCamera");
        camera = go->AddComponent<Engine::Camera>();
        camera->SetDepth(10);
        camera->SetFieldOfView(40);
        // What the race camera draws: everything but the minimap's markers.
        camera->SetCullingMask(~(1 << Game::Layers::Minimap()));
        camera->transform()->SetPosition(ghostAt + Vector3{0.0f, 14.0f, 0.0f});
        camera->transform()->LookAt(ghostAt, facing * Vector3{0.0f, 0.0f, -1.0f});
    }
    // The mean of the pixels over the ghost's body (a grid over its bonnet, roof and boot), with the
    // sheet in `ground`.
    Color32 PixelOverGhost(const Color& ground) {
        sheetMaterial->SetColor(ground);
        race.StepFrames(1);
        const Engine::Quaternion facing = ghost->transform()->rotation();
        int r = 0, g = 0, b = 0, n = 0;
        for (float along = -1.5f; along <= 1.51f; along += 0.5f) {
            for (float across = -0.5f; across <= 0.51f; across += 0.5f) {
                const Vector3 at = ghostAt + facing * Vector3{across, 1.0f, along};
                const Vector3 s = camera->WorldToScreenPoint(at);
                const Color32 c = Engine::Testing::ReadScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
                r += c.r, g += c.g, b += c.b, ++n;
            }
        }
        return Color32(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                       static_cast<std::uint8_t>(b / n), 255);
    }

    RaceFixture race;
    GhostCar* ghost = nullptr;
    Vector3 ghostAt;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Engine::Material> sheetMaterial;
};

TEST_F(GhostFromAbove, ShowsOnTheRoadAndLetsTheGroundShowThrough) {
    const Color green{0.1f, 0.9f, 0.1f, 1.0f};
    const Color blue{0.1f, 0.1f, 0.9f, 1.0f};
    const Color32 overGreen = PixelOverGhost(green);
    const Color32 overBlue = PixelOverGhost(blue);
    ghost->SetVisible(false);
    const Color32 bareGreen = PixelOverGhost(green);
    ghost->SetVisible(true);

    EXPECT_GT(ChannelDistance(overGreen, bareGreen), 60)
        << "the ghost is drawn: " << int(overGreen.r) << "," << int(overGreen.g) << "," << int(overGreen.b)
        << " against the bare sheet " << int(bareGreen.r) << "," << int(bareGreen.g) << "," << int(bareGreen.b);
    EXPECT_GT(overGreen.g, overBlue.g + 40) << "green ground shows through the ghost";
    EXPECT_GT(overBlue.b, overGreen.b + 40) << "blue ground shows through the ghost";
}

} // namespace
