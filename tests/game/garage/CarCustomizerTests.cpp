// The customizer on the packaged car bodies: the combined body and wheel meshes (pieces, order and
// placements), what a missing piece does, the painters' property blocks, and cutting a sub-mesh out.
// The packaged content also offers every look the garage sells, with a price for each lockable item.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/SetMaterialPropertyBlock.h"
#include "game/garage/VisualSystem.h"
#include "game/vehicles/Body.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::Vector3;
using Game::CarCustomizer;
using Game::VisualProfile;
using Game::VisualType;

// Reads a content file whole, with the path taken relative to the content root. A file that cannot
// be opened gives an empty string here, so a wrong path shows up only when the caller parses the
// text.
std::string ContentText(const std::string& path) {
    std::ifstream file(std::filesystem::path(Engine::Resources::ContentRoot()) / path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The position of a value decides what it selects. As the tests below use them, slot 1 is the body
// colour, 2 the front bumper, 3 the rear bumper, 4 the skirts, 5 the hood, 6 the spoiler, 7 the
// rims, 8 the rim colour and 9 the decal. Slot 0 stays 0 throughout these tests.
std::shared_ptr<VisualProfile> Look(std::array<int, 10> values) {
    return VisualProfile::FromArray(values);
}

class PackagedCar : public ::testing::Test {
protected:
    // The assertions here are fatal, and googletest skips the test body after a fatal failure in
    // SetUp. The tests can therefore use car and customizer without checking them for null.
    void SetUp() override {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Falcon");
        ASSERT_TRUE(prefab);
        car = Engine::Instantiate(prefab);
        ASSERT_TRUE(car);
        customizer = car->GetComponent<CarCustomizer>();
        ASSERT_TRUE(customizer);
    }
    // The reference is good only until the next UpdateCar, which puts a new mesh on the filter and
    // lets the old one go. Call this again after each update instead of keeping the result.
    const Mesh& BodyMesh() const { return *customizer->body->sharedMesh(); }
    static std::shared_ptr<Mesh> Piece(const std::string& path) { return Engine::Resources::Load<Mesh>(path); }
    // The block is a copy taken at the moment of the call. A test that updates the car and wants
    // the new values has to fetch the block again.
    static Engine::MaterialPropertyBlock BlockOf(const Engine::Renderer& renderer) {
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block;
    }
    Engine::Renderer& BodyRenderer() const { return *customizer->body->gameObject()->GetComponent<Engine::MeshRenderer>(); }

    // The world is built with the fixture, before SetUp runs, so it already exists when the car is
    // instantiated.
    Engine::Testing::TestWorld world;
    Engine::GameObject* car = nullptr;
    CarCustomizer* customizer = nullptr;
};

TEST_F(PackagedCar, TheBodyCombinesItsPiecesInOrderEachByItsPlacement) {
    // The choices are mostly not index 0, so a build that ignored the look and took the first
    // entry of each list would give other meshes. Only the rear bumper stays at 0.
    customizer->UpdateCar(Look({0, 0, 1, 0, 1, 1, 2, 0, 0, 0}));
    const auto& looks = customizer->customizableConfig;
    struct Entry {
        std::shared_ptr<Mesh> mesh;
        const Engine::Transform* placement;
    };
    // The sequence is part of what is tested, because the loop below finds each piece by adding up
    // the vertex counts of those before it. A null placement stands for a piece taken over
    // unmoved, which here is the body alone. The skirt mesh appears twice, once for each side.
    const std::vector<Entry> order = {
        {Piece(looks.body), nullptr},
        {Piece(looks.interior), customizer->interior.get()},
        {Piece(looks.frontBumpers[1]), customizer->bumperFront.get()},
        {Piece(looks.rearBumpers[0]), customizer->bumperRear.get()},
        {Piece(looks.skirts[1]), customizer->skirtLeft.get()},
        {Piece(looks.skirts[1]), customizer->skirtRight.get()},
        {Piece(looks.hoods[1]), customizer->hood.get()},
        {Piece(looks.spoilers[2]), customizer->spoiler.get()},
    };
    const Mesh& body = BodyMesh();
    EXPECT_EQ(body.subMeshCount(), 1) << "one material for every piece";
    // Index in the combined mesh where the current piece begins. It starts at 0 and grows by the
    // vertex count of each piece passed.
    int offset = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(order[i].mesh) << "piece " << i;
        const Engine::Transform* at = order[i].placement;
        // The expected matrix uses the placement's local values, not its world ones, so the test
        // does not depend on where the car itself stands.
        const Engine::Matrix4x4 m = at ? Engine::Matrix4x4::TRS(at->localPosition(), at->localRotation(), at->localScale())
                                       : Engine::Matrix4x4::identity();
        // One vertex per piece is enough to show both its place in the order and its placement: a
        // swapped piece or a wrong transform moves the vertex found at that offset.
        const Vector3 expected = m.MultiplyPoint3x4(order[i].mesh->vertices().front());
        // Fatal, because the next line indexes the vertex array at this offset and a combined mesh
        // that came out too short would be read past its end.
        ASSERT_LT(offset, body.vertexCount());
        EXPECT_LT((body.vertices()[static_cast<std::size_t>(offset)] - expected).magnitude(), 1e-4f) << "piece " << i;
        offset += order[i].mesh->vertexCount();
    }
    // After the loop the offset is the total of all eight entries, so an additional piece or a
    // piece added twice fails here even when every first vertex matched.
    EXPECT_EQ(body.vertexCount(), offset) << "the sum of the pieces";
    // The two skirts are one mesh placed on both sides (the right one mirrored).
    const int skirtStart = order[0].mesh->vertexCount() + order[1].mesh->vertexCount() + order[2].mesh->vertexCount() +
                           order[3].mesh->vertexCount();
    const int skirt = order[4].mesh->vertexCount();
    // The left skirt starts after the body, the interior and both bumpers, and the right one
    // starts one skirt length later. The same source vertex is compared on both sides, so mirrored
    // placement must give opposite x values.
    EXPECT_FLOAT_EQ(body.vertices()[static_cast<std::size_t>(skirtStart)].x,
                    -body.vertices()[static_cast<std::size_t>(skirtStart + skirt)].x);
}

TEST_F(PackagedCar, AnIndexPastAListLeavesThatPieceOutSilently) {
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Index 0 in the spoiler list is an empty path, so this baseline already has no spoiler, but
    // it does include hood 0. The count is stored as a number because the mesh is replaced by the
    // next update.
    const int spoilerless = BodyMesh().vertexCount();
    const int hood = Piece(customizer->customizableConfig.hoods[0])->vertexCount();
    // Capturing begins after the baseline build and covers both updates below, so the two log
    // checks at the end speak for the hood, the bumper and the rim together.
    Engine::Testing::LogCapture log;
    // Index 9 lies far past the two hoods a packaged car has. The other slots are the same as in
    // the baseline, so the vertex count may differ by the hood alone.
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 9, 0, 0, 0, 0}));
    EXPECT_EQ(BodyMesh().vertexCount(), spoilerless - hood) << "built without a hood";
    // This covers the other end of the range, -1 for the front bumper, together with a rim index
    // of 7 where three rims exist. Neither may stop the rest of the car from being built.
    customizer->UpdateCar(Look({0, 0, -1, 0, 0, 0, 0, 7, 0, 0}));
    // The message after the assertion is evaluated only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    EXPECT_GT(customizer->wheelFl->sharedMesh()->vertexCount(), 0) << "the tire and brake without a rim";
}

TEST_F(PackagedCar, TheFourWheelsShareOneMeshAndThePreviousBuildIsReleased) {
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    const auto& wheels = customizer->wheelFl->sharedMesh();
    ASSERT_TRUE(wheels);
    // These are shared pointers, so equality means the very same mesh object and not just meshes
    // with equal contents.
    for (const auto* filter : {customizer->wheelFr.get(), customizer->wheelRl.get(), customizer->wheelRr.get()})
        EXPECT_EQ(filter->sharedMesh(), wheels);
    const auto& looks = customizer->customizableConfig;
    // The count is that of one rim, one tire and one brake. The wheel mesh holds a single wheel,
    // which each of the four filters then shows at its own place.
    EXPECT_EQ(wheels->vertexCount(), Piece(looks.rims[1])->vertexCount() + Piece(looks.tires[0])->vertexCount() +
                                         Piece(looks.brakes[0])->vertexCount());

    // Weak pointers are used because they do not keep a mesh alive. Holding a shared pointer here
    // would itself stop the old mesh from being released and make the checks below fail.
    std::weak_ptr<Mesh> oldBody = customizer->body->sharedMesh();
    std::weak_ptr<Mesh> oldWheels = wheels;
    // The shared pointer returned by Piece is gone at the end of this statement, so only a holder
    // elsewhere could still keep the rim alive afterwards.
    std::weak_ptr<Mesh> oldRim = Piece(looks.rims[1]);
    // Only the rim changes, from 1 to 2, yet the body mesh is expected to be replaced too: an
    // update rebuilds both meshes.
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(oldBody.expired());
    EXPECT_TRUE(oldWheels.expired());
    EXPECT_TRUE(oldRim.expired()) << "the loaded pieces are not kept";
}

TEST_F(PackagedCar, ThePaintersCarryTheLooksColoursAndTheWheelFinish) {
    const auto& looks = customizer->customizableConfig;
    customizer->UpdateCar(Look({0, 4, 0, 0, 0, 0, 0, 0, 3, 1}));
    Engine::MaterialPropertyBlock body = BlockOf(BodyRenderer());
    EXPECT_EQ(body.GetColor("_Color"), looks.bodyColors[4]);
    const auto decal = Engine::Resources::Load<Engine::Texture>(looks.decals[1]);
    ASSERT_TRUE(decal);
    // The texture is compared by identity, so loading the path again must give the same texture
    // object that the painter put into the block.
    EXPECT_EQ(body.GetTexture(Engine::Shader::PropertyToID("_Decal")), decal);
    EXPECT_EQ(customizer->GetBodyColor(), looks.bodyColors[4]);

    // Three decals exist, so index 7 names none, while colour 6 is valid. The colour must still
    // change although the decal cannot.
    customizer->UpdateCar(Look({0, 6, 0, 0, 0, 0, 0, 0, 3, 7}));
    // The earlier block was a copy and would still show colour 4, so it is read again.
    body = BlockOf(BodyRenderer());
    EXPECT_EQ(body.GetColor("_Color"), looks.bodyColors[6]);
    EXPECT_EQ(body.GetTexture(Engine::Shader::PropertyToID("_Decal")), decal) << "a missing decal keeps the last";

    // One front and one rear wheel, on opposite sides, stand for the four.
    for (const auto* filter : {customizer->wheelFl.get(), customizer->wheelRr.get()}) {
        const Engine::MaterialPropertyBlock wheel = BlockOf(*filter->gameObject()->GetComponent<Engine::MeshRenderer>());
        EXPECT_EQ(wheel.GetColor("_RimColor"), looks.rimColors[3]);
        // The look has no slot for the brake colour, the metallic value or the smoothness, so
        // these three are fixed figures that belong to the finish itself.
        EXPECT_EQ(wheel.GetColor("_BrakeColor"), (Engine::Color{0.8f, 0.1f, 0.08f, 1}));
        EXPECT_FLOAT_EQ(wheel.GetFloat("_Metallic"), 0.85f);
        EXPECT_FLOAT_EQ(wheel.GetFloat("_Smoothness"), 0.75f);
    }
    EXPECT_EQ(customizer->GetRimsColor(), looks.rimColors[3]) << "the rim colour, never the brake's";
    // Colours treat a bad index differently from pieces: both 99 and -4 fall back to the first
    // colour, where a mesh list would leave the piece out.
    customizer->UpdateCar(Look({0, 99, 0, 0, 0, 0, 0, 0, -4, 0}));
    EXPECT_EQ(customizer->GetBodyColor(), looks.bodyColors[0]) << "outside the list: the first";
    EXPECT_EQ(customizer->GetRimsColor(), looks.rimColors[0]);
}

TEST_F(PackagedCar, TheBodysAccessoriesFollowEachLookUpdate) {
    Game::Body* body = car->GetComponent<Game::Body>();
    ASSERT_TRUE(body);
    Engine::GameObject* wingLight = Engine::GameObject::Create("WingLight");
    wingLight->transform()->SetParent(car->transform(), false);
    // The dependent ties a scene object to one look type and one index. Here the light belongs to
    // spoiler 2.
    Game::Body::VisualDependent dependent;
    dependent.type = VisualType::Spoiler;
    dependent.sceneObject = wingLight;
    dependent.requiredIndex = 2;
    // The entry is added before the first step, so it is already in the list when the body starts
    // and first applies the look.
    body->visualDependents.push_back(dependent);
    world.Step(1); // the body starts and listens to its customizer
    EXPECT_FALSE(wingLight->activeSelf()) << "the look of zeros has no wing";
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(wingLight->activeSelf());
    // Index 1 is a spoiler as well, so this shows that having some spoiler is not enough: the
    // light needs the index it was registered with.
    customizer->UpdateCar(Look({0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(wingLight->activeSelf());
}

TEST(CarCustomizer, WithoutItsBodyFilterItSaysSoAndStillBuildsTheWheels) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* go = Engine::GameObject::Create("Car");
    // The object is switched off before the component is added, so the customizer does not build
    // until its wheel filter and tire list are filled in. Switching it on below is what triggers
    // the build.
    go->SetActive(false);
    auto* customizer = go->AddComponent<CarCustomizer>();
    Engine::GameObject* wheel = Engine::GameObject::Create("Wheel");
    wheel->transform()->SetParent(go->transform(), false);
    customizer->wheelFl = wheel->AddComponent<Engine::MeshFilter>();
    // Only a tire is configured, so the finished wheel must have exactly the tire's vertex count,
    // and the empty rim and brake lists are tolerated.
    customizer->customizableConfig.tires = {"Prefabs/Cars/meshes/Wheels/Tire"};
    Engine::Testing::LogCapture log;
    go->SetActive(true);
    // Comparing the whole list also shows that nothing else is reported, although three of the
    // four wheel filters are unassigned as well.
    ASSERT_EQ(log.Errors(), (std::vector<std::string>{"Body placement not assigned"}));
    ASSERT_TRUE(customizer->wheelFl->sharedMesh());
    EXPECT_EQ(customizer->wheelFl->sharedMesh()->vertexCount(),
              Engine::Resources::Load<Mesh>("Prefabs/Cars/meshes/Wheels/Tire")->vertexCount());
}

TEST(CarCustomizer, AWheelPainterWithoutRenderersOfItsOwnFindsItsChildrensOnce) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* go = Engine::GameObject::Create("Wheels");
    auto* painter = go->AddComponent<Game::WheelMaterialPropertyBlock>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* child = Engine::GameObject::Create("Wheel");
        child->transform()->SetParent(go->transform(), false);
        child->AddComponent<Engine::MeshRenderer>();
    }
    // The first application is what fills the list. The painter's own object has no renderer, so
    // the two children are taken.
    painter->ApplyPropertyBlock();
    EXPECT_EQ(painter->GetRenderers().size(), 2u);
    // A renderer added after that first application is not picked up, so children have to be in
    // place before the painter is first applied.
    Engine::GameObject* late = Engine::GameObject::Create("Late");
    late->transform()->SetParent(go->transform(), false);
    late->AddComponent<Engine::MeshRenderer>();
    painter->ApplyPropertyBlock();
    EXPECT_EQ(painter->GetRenderers().size(), 2u) << "the list is kept";
}

// ---- cutting a sub-mesh out ------------------------------------------------------------------------

TEST(MeshExtension, ASubmeshKeepsOnlyTheVerticesItsTrianglesUse) {
    Mesh mesh;
    // Vertices 1 and 5 belong to sub-mesh 0 alone and have values that stand out, so they would be
    // easy to spot if they slipped into the cut. The texture coordinates repeat the same pattern.
    const std::vector<Vector3> verts = {{0, 0, 0}, {9, 9, 9}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
    mesh.SetVertices(verts);
    const std::vector<Engine::Vector2> uv = {{0, 0}, {9, 9}, {1, 0}, {1, 1}, {0, 1}, {5, 5}};
    mesh.SetUV(uv);
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles(std::vector<int>{1, 5, 1}, 0));
    ASSERT_TRUE(mesh.SetTriangles(std::vector<int>{0, 2, 3, 0, 3, 4}, 1));
    const auto cut = Game::MeshExtension::GetSubmesh(mesh, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->vertexCount(), 4);
    // The source triangles 0 2 3 and 0 3 4 use vertices 0, 2, 3 and 4, which become 0, 1, 2 and 3.
    // The indices must be rewritten to match, giving 0 1 2 and 0 2 3.
    EXPECT_EQ(cut->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(cut->vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    EXPECT_EQ(cut->uv().size(), 4u);
    EXPECT_TRUE(cut->normals().empty()) << "a channel the source lacks stays absent";
    // With two sub-meshes the valid indices are 0 and 1, so these are the nearest values outside
    // on each side. Both give null rather than an empty mesh.
    for (int index : {-1, 2}) EXPECT_EQ(Game::MeshExtension::GetSubmesh(mesh, index), nullptr) << index;
}

// ---- the packaged looks ----------------------------------------------------------------------------

TEST(PackagedLooks, EveryCarOffersItsLooksWithADefaultAndAPriceForEveryLockableItem) {
    Engine::Testing::LogCapture log;
    const auto config = Game::DefaultGameConfiguration::Parse(ContentText("DefaultGameConfiguration.json"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    const Game::VisualSystem& looks = config->visualSystem;
    // The comparison covers the order as well as the members, so moving a type within the list
    // fails too.
    EXPECT_EQ(looks.validTypes, (std::vector<VisualType>{VisualType::BodyColor, VisualType::Decal, VisualType::Rims,
                                                          VisualType::RimsColor}));
    EXPECT_EQ(looks.unlockAllGems, 300);
    const nlohmann::json scene = nlohmann::json::parse(ContentText("scenes/Game.json"));
    // The prefab path of each car, in the order of the game manager's list. The position in this
    // list is the car id used below.
    std::vector<std::string> bodies;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Game.GameManager")
                for (const auto& body : component["fields"]["cars"]) bodies.push_back(body["resource"]);
    // Fatal, because the loop goes through the bodies and treats each position as a catalogue id.
    // With different lengths the two would not belong together.
    ASSERT_EQ(bodies.size(), config->carSystem.cars.size());
    // Price() is handed no catalogue, so the parsed one has to be the active one before the loop
    // asks for prices. It is taken away again after the loop.
    Game::DefaultGameConfiguration::SetActive(config);
    Engine::Testing::TestWorld world;
    for (std::size_t id = 0; id < bodies.size(); ++id) {
        const int carId = static_cast<int>(id);
        int defaults = 0;
        // Each comparison adds 0 or 1, so this counts the default profiles of the car. Two
        // profiles for one car are as wrong as none.
        for (const VisualProfile& profile : looks.defaultProfiles) defaults += profile.carId == carId;
        EXPECT_EQ(defaults, 1) << "car " << id;
        Engine::GameObject* go = Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>(bodies[id]));
        ASSERT_TRUE(go) << bodies[id];
        const CarCustomizer* customizer = go->GetComponent<CarCustomizer>();
        ASSERT_TRUE(customizer) << bodies[id];
        EXPECT_EQ(customizer->carId, carId);
        const auto& c = customizer->customizableConfig;
        EXPECT_EQ(c.frontBumpers.size(), 2u);
        EXPECT_EQ(c.rearBumpers.size(), 2u);
        EXPECT_EQ(c.skirts.size(), 2u);
        EXPECT_EQ(c.hoods.size(), 2u);
        // Fatal, unlike the size checks around it, because the next line reads the first element.
        ASSERT_EQ(c.spoilers.size(), 3u);
        EXPECT_EQ(c.spoilers[0], "") << "the first spoiler is none";
        EXPECT_EQ(c.rims.size(), 3u);
        EXPECT_EQ(c.tires.size(), 1u);
        EXPECT_EQ(c.brakes.size(), 1u);
        EXPECT_EQ(c.bodyColors.size(), 8u);
        EXPECT_EQ(c.rimColors.size(), 6u);
        ASSERT_EQ(c.decals.size(), 3u);
        // Decals are only looked for on disk, with the extension added by hand because the
        // configured paths leave it out.
        for (const std::string& decal : c.decals)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Engine::Resources::ContentRoot()) / (decal + ".png")))
                << decal;
        for (const auto* list : {&c.frontBumpers, &c.rearBumpers, &c.skirts, &c.hoods, &c.spoilers, &c.rims, &c.tires,
                                 &c.brakes})
            for (const std::string& path : *list)
                EXPECT_TRUE(path.empty() || Engine::Resources::Load<Mesh>(path)) << path;
        for (const std::string& path : {c.body, c.interior}) EXPECT_TRUE(Engine::Resources::Load<Mesh>(path)) << path;
        EXPECT_TRUE(customizer->carPainter && customizer->wheelsPainter) << bodies[id];
        for (VisualType type : looks.validTypes)
            for (int index = 0; index < c.Count(type); ++index)
                EXPECT_NE((Game::VisualPart{type, carId, index}.Price()), nullptr) << id << " " << int(type) << " " << index;
    }
    Game::DefaultGameConfiguration::SetActive(nullptr);
    const nlohmann::json tables =
        nlohmann::json::parse(ContentText("Core/config.json"))["localization"]["languageTranslationsCollection"];
    // The nine look types are numbered 0 to 8. All of them need a name in each language, not only
    // the four that are currently valid.
    for (int type = 0; type < 9; ++type)
        for (const char* language : {"english", "arabic", "japanese"})
            EXPECT_TRUE(tables[language].contains(Game::VisualSystem::GetTypeLocaleString(static_cast<VisualType>(type))))
                << language << " " << type;
}

} // namespace
