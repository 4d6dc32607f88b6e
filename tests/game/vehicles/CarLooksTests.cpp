// The looks worn in a packaged race: the player car wears its stored look and previews, a ghost wears
// the look its run carries (its car's factory look when the run's look is short), and the chosen body
// colour shows on the car in a headless frame read back from above.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/flow/GameManager.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/VisualSystem.h"
#include "game/online/RaceGhost.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::CarCustomizer;
using Game::GhostCar;
using Game::RaceGhost;
using Game::VisualPart;
using Game::VisualProfile;
using Game::VisualSystem;
using Game::VisualType;
using Game::Testing::RaceFixture;

// Gives null both without a body and without a customizer, so the callers assert on the result
// before they use it.
CarCustomizer* CustomizerOf(const Game::Body* body) {
    return body ? body->customizer.get() : nullptr;
}

// Reads the colour from the renderer's property block, where the customizer's paint is expected,
// and not from the shared material. It checks nothing for null: the customizer needs a body part
// with a MeshRenderer.
Engine::Color BodyPaint(const CarCustomizer& customizer) {
    Engine::MaterialPropertyBlock block;
    customizer.body->gameObject()->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetColor("_Color");
}

// Builds a run of eleven records, one a second from 0 to 10, to match its time of 10. The fourth
// value grows by 10 a record and ends at 100. The list of visuals goes in unchecked, so a test can
// hand over one that is too short.
std::shared_ptr<RaceGhost> RunWithLook(std::vector<int> visuals) {
    auto ghost = std::make_shared<RaceGhost>();
    ghost->time = 10.0f;
    std::vector<Game::RecordEntry> records;
    for (int t = 0; t <= 10; ++t)
        records.emplace_back(static_cast<float>(t), 0.0f, 0.0f, 10.0f * static_cast<float>(t), 0.0f, 180.0f, 0.0f, false,
                             false);
    ghost->data = RaceGhost::CreateGhostData(records);
    ghost->visuals = std::move(visuals);
    return ghost;
}

TEST(CarLooksInARace, AGhostWearsTheLookItsRunCarriesOrItsCarsFactoryLook) {
    RaceFixture race;
    race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
    GhostCar* ghost = GhostCar::GetInstance(0);
    ASSERT_NE(ghost, nullptr);
    struct Case {
        const char* what;
        std::vector<int> visuals;
        // The look expected on the ghost. Two cases leave it empty here, because their values are
        // known only once the configuration and the stored profile have been read below.
        std::array<int, 10> worn;
    } cases[] = {
        {"ten values", {1, 5, 1, 1, 0, 1, 2, 2, 4, 1}, {1, 5, 1, 1, 0, 1, 2, 2, 4, 1}},
        {"nine values", {1, 5, 1, 1, 0, 1, 2, 2, 4}, {}},
        {"a car outside the catalogue", {99, 5, 1, 1, 0, 1, 2, 2, 4, 1}, {}},
    };
    const auto& defaults = Game::DefaultGameConfiguration::Active().visualSystem.defaultProfiles;
    ASSERT_GE(defaults.size(), 2u);
    // The nine-value list still begins with car 1, so the ghost should wear that car's default
    // profile. The size check above keeps the index valid.
    cases[1].worn = defaults[1].ToArray();
    VisualSystem::InstallPart({VisualType::BodyColor, 0, 3});
    // Copied after the install, so the look expected for the unknown car 99 is car 0's profile
    // with body colour 3 already in it.
    cases[2].worn = VisualSystem::GetProfile(0)->ToArray();
    for (const Case& c : cases) {
        // One ghost object is dressed three times over, so each case also shows that nothing of
        // the look before it stays on.
        ghost->SetGhost(RunWithLook(c.visuals));
        CarCustomizer* customizer = CustomizerOf(ghost->CurrentBody());
        ASSERT_NE(customizer, nullptr) << c.what;
        EXPECT_EQ(customizer->Profile().ToArray(), c.worn) << c.what;
        // Entry 1 of a look is its body colour: the first case carries 5 and must show
        // bodyColors[5]. This checks the paint itself, which a correct profile alone would not
        // prove.
        EXPECT_EQ(BodyPaint(*customizer), customizer->customizableConfig.bodyColors[static_cast<std::size_t>(c.worn[1])])
            << c.what;
    }
}

TEST(CarLooksInARace, PreviewsAddUpOnThePlayerCarAndTheStoredLookComesBack) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    CarCustomizer* customizer = CustomizerOf(race.Car()->CurrentBody());
    ASSERT_NE(customizer, nullptr);
    // Compares pointers: the car has to use the stored profile object itself, and a copy with
    // equal values would fail.
    EXPECT_EQ(customizer->ProfilePtr(), VisualSystem::GetProfile(0)) << "the player car wears its stored look";
    const auto& looks = customizer->customizableConfig;

    VisualSystem::PreviewPart({VisualType::BodyColor, 0, 4});
    // The second preview must build on the first. Were it to start from the stored look again, the
    // colour previewed just before would be lost.
    VisualSystem::PreviewPart({VisualType::Rims, 0, 2});
    EXPECT_EQ(BodyPaint(*customizer), looks.bodyColors[4]);
    const int rims2 = customizer->wheelFl->sharedMesh()->vertexCount();
    // The wheel is a single mesh joined from rim, tire and brake, so its vertex count must be the
    // sum of the three. Tire and brake count with index 0, as only the rim is previewed.
    EXPECT_EQ(rims2, Engine::Resources::Load<Engine::Mesh>(looks.rims[2])->vertexCount() +
                         Engine::Resources::Load<Engine::Mesh>(looks.tires[0])->vertexCount() +
                         Engine::Resources::Load<Engine::Mesh>(looks.brakes[0])->vertexCount());
    EXPECT_EQ(customizer->Profile().bodyColorIndex, 4) << "both previews on one look";
    EXPECT_EQ(customizer->Profile().rimIndex, 2);

    VisualSystem::InstallPart({VisualType::Decal, 0, 2});
    EXPECT_EQ(VisualSystem::GetProfile(0)->decalIndex, 2);
    EXPECT_EQ(customizer->Profile().decalIndex, 0) << "installing during a preview changes the stored look only";

    VisualSystem::ResetPreview();
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr);
    EXPECT_EQ(BodyPaint(*customizer), looks.bodyColors[0]);
    EXPECT_EQ(customizer->Profile().decalIndex, 2) << "the stored look, with the installed decal";
    // Works because rims 0 and 2 differ in vertex count; a change to the meshes that made them
    // equal would break this check and not the reset.
    EXPECT_NE(customizer->wheelFl->sharedMesh()->vertexCount(), rims2);
    const auto shown = customizer->wheelFl->sharedMesh();
    VisualSystem::ResetPreview();
    // The same mesh object must still be there. A reset that built the wheel anew would fail here
    // even if the result looked alike.
    EXPECT_EQ(customizer->wheelFl->sharedMesh(), shown) << "a second reset does nothing";
}

constexpr int kWidth = 192;
// With a 40 degree view from 14 m up, the frame's height covers 2 x 14 x tan(20°), about 10.2 m,
// or some 14 pixels a metre, so the body's centre is well clear of its edges.
constexpr int kHeight = 144;

class CarLooksFromAbove : public ::testing::Test {
protected:
    // The surface is shared by the suite's tests, so it is closed once after the last of them and
    // not in a per-test TearDown.
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }
    void SetUp() override {
        // Has to come first: the skip leaves SetUp at once, before a race is started, and the test
        // body is not run with a null camera.
        if (!Engine::Testing::SharedSurface(kWidth, kHeight)) GTEST_SKIP() << "no headless rendering here";
        ASSERT_TRUE(race.Start(0));
        Engine::GameObject* go = Engine::GameObject::Create("TopCamera");
        camera = go->AddComponent<Engine::Camera>();
        camera->SetDepth(10);
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Engine::Color{0.2f, 0.8f, 0.2f, 1.0f});
        camera->SetFieldOfView(40);
    }
    // The pixel at the body's projected centre, seen straight down from 14 m.
    Engine::Color32 CentrePixel() {
        const Game::Body* body = race.Car()->CurrentBody();
        const Engine::Transform* part = body->customizer->body->transform();
        // Mesh bounds are in the part's own space, so their centre is taken to world space, anew
        // on each call in case the car has moved.
        const Vector3 centre = part->TransformPoint(body->customizer->body->sharedMesh()->bounds().center);
        camera->transform()->SetPosition(centre + Vector3{0.0f, 14.0f, 0.0f});
        // Looking straight down, the world's up runs along the view and cannot orient the picture,
        // so a horizontal direction of the car serves as up.
        camera->transform()->LookAt(centre, -race.Car()->transform()->forward());
        race.StepFrames(1);
        const Vector3 s = camera->WorldToScreenPoint(centre);
        return Engine::Testing::ReadScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // How far a pixel's hue is from a colour's: both scaled to unit length.
    static float HueDistance(const Engine::Color32& pixel, const Engine::Color& color) {
        // Scaling to unit length cancels brightness: a pixel of (200, 100, 0) is at distance 0
        // from a colour of (0.5, 0.25, 0), however the light dims it.
        const Vector3 p{float(pixel.r), float(pixel.g), float(pixel.b)};
        const Vector3 c{color.r, color.g, color.b};
        return (p.normalized() - c.normalized()).magnitude();
    }

    RaceFixture race;
    Engine::Camera* camera = nullptr;
};

TEST_F(CarLooksFromAbove, EachInstalledBodyColourShowsAtTheBodysCentre) {
    CarCustomizer* customizer = CustomizerOf(race.Car()->CurrentBody());
    ASSERT_NE(customizer, nullptr);
    race.StepPhysics(20);
    const auto& colors = customizer->customizableConfig.bodyColors;
    Engine::Color32 seen[2];
    // Two palette entries other than the starting colour 0, so both pictures need a real change of
    // paint. Below, 1 - i picks the other one of the pair.
    const int chosen[2] = {2, 5};
    for (int i = 0; i < 2; ++i) {
        VisualSystem::InstallPart({VisualType::BodyColor, 0, chosen[i]});
        customizer->UpdateCar(nullptr);
        seen[i] = CentrePixel();
    }
    for (int i = 0; i < 2; ++i) {
        const Engine::Color& own = colors[static_cast<std::size_t>(chosen[i])];
        const Engine::Color& other = colors[static_cast<std::size_t>(chosen[1 - i])];
        // The pixel must be nearer its own colour by a margin of 0.1. The limit of 0.25 below is
        // needed as well: distances of 0.6 and 0.8 would pass here though the pixel resembles
        // neither colour.
        EXPECT_LT(HueDistance(seen[i], own) + 0.1f, HueDistance(seen[i], other))
            << "colour " << chosen[i] << ": " << int(seen[i].r) << ", " << int(seen[i].g) << ", " << int(seen[i].b);
        EXPECT_LT(HueDistance(seen[i], own), 0.25f) << "colour " << chosen[i];
    }
}

} // namespace
