/*
 * Loads packaged prefabs by path, instantiates them in a race world and checks what their
 * components do there. One parameterized test takes the element templates singly and looks for the
 * expected component and a silent log. The other places a player car at points along a whole
 * segment and then reads the counters its coins, bottle and barrels have filled. Those counters
 * are static, so the tests lean on the countdown and the fixture to start them from zero.
 */
#include "game/racing/BuffTrigger.h"

#include "ElementTestSupport.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "game/racing/CollectibleCoin.h"
#include "game/racing/CollectibleStar.h"
#include "game/racing/Destroyable.h"
#include "game/racing/DestroyableGroup.h"
#include "game/racing/DriftArea.h"
#include "game/racing/DynamicWall.h"
#include "game/racing/NitroBottle.h"
#include "game/racing/Water.h"

#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Game::Testing {
namespace {

using Engine::Vector3;

struct TemplateCase {
    const char* name;
    std::function<bool(Engine::GameObject*)> has;
};

// Turns a component type into a plain predicate, so that templates with different element types
// fit in one parameter table. The search covers the children too, as the element need not sit on
// the prefab's root.
template <class T> std::function<bool(Engine::GameObject*)> Has() {
    return [](Engine::GameObject* go) { return go->GetComponentInChildren<T>(true) != nullptr; };
}

class ElementTemplates : public ElementTest, public ::testing::WithParamInterface<TemplateCase> {};

// Each packaged template loads without a warning (no unknown component, field or resource) and
// carries its element.
TEST_P(ElementTemplates, LoadWithTheirElement) {
    Engine::SceneFile::RegisterLoaders();
    // The capture has to exist before the load, because the checks at the end are meant to include
    // messages raised while the prefab is read and instantiated.
    Engine::Testing::LogCapture log;
    const std::string path = std::string("Prefabs/Elements/") + GetParam().name;
    auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
    ASSERT_TRUE(prefab) << path;
    Engine::GameObject* go = Engine::Instantiate(*prefab);
    ASSERT_NE(go, nullptr);
    // One frame is run so that messages from the components' first update are captured as well.
    world->Step();
    EXPECT_TRUE(GetParam().has(go)) << path;
    EXPECT_TRUE(log.Warnings().empty()) << path << ": " << (log.Warnings().empty() ? "" : log.Warnings()[0]);
    EXPECT_TRUE(log.Errors().empty()) << path << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
}

// The last argument names each case after its template, so the names must stay unique and free of
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(, ElementTemplates,
                         ::testing::Values(TemplateCase{"Coin", Has<CollectibleCoin>()},
                                           TemplateCase{"Star", Has<CollectibleStar>()},
                                           TemplateCase{"NitroBottle", Has<NitroBottle>()},
                                           TemplateCase{"BuffPickup", Has<BuffTrigger>()},
                                           TemplateCase{"BuffMagnet", Has<BuffTrigger>()},
                                           TemplateCase{"Barrel", Has<Destroyable>()},
                                           TemplateCase{"BarrelGroup", Has<DestroyableGroup>()},
                                           TemplateCase{"DynamicWall", Has<DynamicWall>()},
                                           TemplateCase{"DriftArea", Has<DriftArea>()},
                                           TemplateCase{"Water", Has<Water>()}),
                         [](const auto& param) { return std::string(param.param.name); });

// The straight segment of the race content: the car driving it collects its coins and bottle, knocks
// its barrel group over, and its drift strip is where the front wheel finds it.
TEST_F(ElementTest, TheStraightSegmentsElementsWorkInARace) {
    Engine::SceneFile::RegisterLoaders();
    auto prefab = Engine::Resources::Load<Engine::Prefab>("Prefabs/Segments/SegmentStraight");
    ASSERT_TRUE(prefab);
    Engine::GameObject* segment = Engine::Instantiate(*prefab);
    ASSERT_NE(segment, nullptr);
    PlayerCar* car = MakePlayerCar({0.0f, 0.6f, 10.0f});
    world->Step();
    // The countdown comes after the segment is in the world, so its elements are there to hear the
    // event that zeroes their counters.
    Countdown();
    std::vector<DestroyableGroup*> groups;
    segment->GetComponentsInChildren<DestroyableGroup>(groups, true);
    // This must stop the test on failure, since groups[0] is read further down.
    ASSERT_EQ(groups.size(), 1u);
    DriftArea* strip = segment->GetComponentInChildren<DriftArea>(true);
    ASSERT_NE(strip, nullptr);
    // Steps of 0.5 are exact in binary floating point, so z really takes the value 70 and the
    // equality test below is met once.
    for (float z = 10.0f; z <= 98.0f; z += 0.5f) {
        car->transform()->SetPosition({0.0f, 0.6f, z});
        world->Step();
        if (z == 70.0f) {
            // Without a slip the front-right wheel is read: the strip runs 30 m from z = 58.
            const float wheelZ = car->CurrentBody()->wheels[1].collider->transform()->position().z;
            // A wheel at z = 67, for example, should read (67 - 58) / 30 = 0.3.
            EXPECT_NEAR(strip->GetPercentage(), (wheelZ - 58.0f) / 30.0f, 1e-3f);
        }
    }
    EXPECT_EQ(CollectibleCoin::CollectedAmount(), 7);
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.5f);
    EXPECT_TRUE(groups[0]->Destroyed());
    EXPECT_EQ(Destroyable::DestroyedCount(), 1)
        << "the car hit one barrel of the group; the rest fell with it";
}

} // namespace
} // namespace Game::Testing
