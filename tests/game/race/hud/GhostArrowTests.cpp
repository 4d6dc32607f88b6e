// The ghost arrow: where it goes and how strongly it shows for a ghost around the car, which ghost it
// points at, and the gameplay canvas that takes UI pieces and hands them back.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/online/RaceGhost.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/hud/GameplayCanvas.h"
#include "game/race/hud/GhostArrow.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Vector3;
using Game::GhostArrow;

// Place gets the car's position, nose and up direction, the ghost's position, the difference in
// progress, half the strip's width (500), and the margins for the arrow (100) and the label (150).
TEST(GhostArrowPlace, ShowsByProgressDistanceAndSide) {
    // The car at the origin, its nose along +z (its right is +x); the strip is 1000 wide.
    struct Case {
        // Added to each failure message, so a failing row can be told from the others.
        const char* what;
        Vector3 ghost;
        // The ghost's progress minus the car's, so a negative value means the ghost is behind.
        int offset;
        // One mark behind, the arrow depends on distance and angle: none at 4 m to the side, two
        // thirds at 7 m, and none for a ghost about 15 degrees off the tail even at nearly 20 m.
        // From two marks behind it shows fully, even at 3 m.
        float alpha;
        int side; // -1 left, 0 centre, +1 right
    } cases[] = {
        {"one mark behind, straight behind", {0, 0, -7}, -1, 0.0f, 0},
        {"one mark behind, 7 m off to the right", {7, 0, 0}, -1, 2.0f / 3.0f, 1},
        {"one mark behind, 4 m off to the right", {4, 0, 0}, -1, 0.0f, 1},
        {"one mark behind, 7 m off to the left", {-7, 0, 0}, -1, 2.0f / 3.0f, -1},
        {"one mark behind, 20 m behind and right, within the tail's 45 degrees", {5, 0, -19}, -1, 0.0f, 1},
        {"two marks behind, straight behind", {0, 0, -3}, -2, 1.0f, 0},
        {"three marks behind, ahead of the car", {0, 0, 30}, -3, 1.0f, 0},
        {"two marks behind, behind and right", {5, 0, -5}, -2, 1.0f, 1},
        {"level with the car", {7, 0, 0}, 0, 0.0f, 1},
    };
    for (const Case& c : cases) {
        const GhostArrow::Placement p =
            GhostArrow::Place({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, c.ghost, c.offset, 500.0f, 100.0f, 150.0f);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4f) << c.what;
        EXPECT_NEAR(p.distance, c.ghost.magnitude(), 1e-4f) << c.what;
        // A ghost straight ahead is also a centre case: the row at z = 30 expects the same middle
        // position and downward arrow as one straight behind.
        if (c.side == 0) {
            EXPECT_NEAR(p.arrowX, 0.0f, 1e-2f) << c.what;
            EXPECT_NEAR(p.rotation, 180.0f, 1e-2f) << c.what << ": pointing down";
        } else {
            // Multiplying by the side lets one check serve both: on the left an arrow at -400
            // times -1 is positive, just as 400 times 1 is on the right.
            EXPECT_GT(p.arrowX * static_cast<float>(c.side), 0.0f) << c.what << ": on the ghost's side";
            EXPECT_GT((p.rotation - 180.0f) * static_cast<float>(c.side), 0.0f)
                << c.what << ": turned toward it";
            // 500 - 100 = 400 is the furthest the arrow may go to either side.
            EXPECT_LE(std::fabs(p.arrowX), 400.0f) << c.what << ": inside the padding";
        }
    }
    const GhostArrow::Placement right =
        GhostArrow::Place({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {7, 0, 0}, -2, 500.0f, 100.0f, 150.0f);
    EXPECT_NEAR(right.arrowX, 400.0f, 1e-2f) << "straight to the side: out to the padding";
    // The label stops earlier than the arrow because of its wider margin: 500 - 150 = 350.
    EXPECT_NEAR(right.labelX, 350.0f, 1e-2f);
    // For a ghost at 90 degrees the arrow turns half of that away from pointing down: 180 + 45 =
    // 225.
    EXPECT_NEAR(right.rotation, 225.0f, 1e-2f);
}

TEST(GhostArrowPlace, FollowsTheCarsOwnFrame) {
    // The car turned to face +x and standing on a slope: a ghost to its right is then at -z.
    const Vector3 nose{1, 0, 0};
    // Seen from the car the ghost is at (0, 1, -8): 8 m to the right and 1 m higher. Working in
    // world axes would call it behind and centred.
    const GhostArrow::Placement p =
        GhostArrow::Place({10, 2, 10}, nose, {0, 1, 0}, {10, 3, 2}, -2, 500.0f, 100.0f, 150.0f);
    EXPECT_GT(p.arrowX, 0.0f);
    // A height of 1 m over 8 m is about 7 degrees, which stays inside the tolerance of 8.
    EXPECT_NEAR(p.angle, 90.0f, 8.0f);
}

// Ghost cars holding runs beside a player car.
class GhostArrowWorld : public ::testing::Test {
protected:
    // The world is held by pointer so that TearDown decides when it goes, after the ghosts have
    // been cleared.
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* carGo = Engine::GameObject::Create("PlayerCar");
        // Kinematic, so gravity and collisions do not move the car while distances are measured.
        carGo->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        player = carGo->AddComponent<Game::PlayerCar>();
    }
    // The list holds plain pointers to components in the world, so the ghosts are cleared before
    // the world is destroyed. A ghost that a test has already cleared is cleared a second time
    // here.
    void TearDown() override {
        for (Game::GhostCar* ghost : made)
            ghost->ClearGhost();
        world.reset();
    }

    // Builds a ghost that counts for the arrow: it has a run, a visible holder and a progress
    // index. The run is two identical poses 10 s apart, so it describes a car standing still.
    Game::GhostCar* Ghost(int progress, const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* ghost = go->AddComponent<Game::GhostCar>();
        Engine::GameObject* holder = Engine::GameObject::Create("Holder");
        holder->transform()->SetParent(go->transform(), false);
        ghost->holder = holder;
        auto run = std::make_shared<Game::RaceGhost>();
        run->user.username = name;
        run->time = 10.0f;
        run->data = Game::RaceGhost::CreateGhostData(std::vector<Game::RecordEntry>{
            {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, false},
            {10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, false}});
        ghost->SetGhost(run);
        // Switched on after the run has been set, so the ghost is visible whatever SetGhost does
        // with its holder.
        holder->SetActive(true);
        ghost->SetProgressIndex(progress);
        made.push_back(ghost);
        return ghost;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::PlayerCar* player = nullptr;
    // Keeps the ghosts in the order they were made, for the clean-up; the world owns them.
    std::vector<Game::GhostCar*> made;
};

TEST_F(GhostArrowWorld, PointsAtTheShownGhostBehindThatIsFurthestAlong) {
    player->SetProgressIndex(5);
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), nullptr) << "no ghost";
    Game::GhostCar* far = Ghost(1, "Far");
    Game::GhostCar* near = Ghost(3, "Near");
    Game::GhostCar* tie = Ghost(3, "Tie");
    Ghost(6, "Ahead");
    // Level with the player at 5, so not behind it: the comparison has to be strict, or this ghost
    // would win over the two at 3.
    Ghost(5, "Level");
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), near) << "the first of the two furthest along";
    // Near keeps its run and its progress; its holder alone is off, which is enough to drop it
    // from the choice.
    near->holder->SetActive(false);
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), tie) << "a hidden ghost is passed over";
    // The holder is not touched here, so what excludes this ghost is the lack of a run.
    tie->ClearGhost();
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), far) << "a ghost without a run is not in the race";
    // The one at 1 is now level and the others are ahead, so no candidate is left.
    player->SetProgressIndex(1);
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), nullptr) << "every ghost level or ahead";
}

// A race with the HUD's arrow and a ghost whose run starts beside the player car (so it waits at its
// hiding point for the first 2 s) and then stands 20 m behind it. The menu's car stand keeps its own
// camera, tagged as the main one, 10 km away.
class GhostArrowRace : public GhostArrowWorld {
protected:
    // The race clock and the world advance by this same amount, so a time on the clock matches a
    // moment in the recorded run.
    static constexpr float kFrame = 0.1f;

    void SetUp() override {
        GhostArrowWorld::SetUp();
        // No framework runs here: the label shows its text without waiting for one.
        linkedToCore = Vantrel::CoreSeam::IsLinkedToCore();
        // This is a global switch, so its earlier value is kept and restored in TearDown.
        Vantrel::CoreSeam::SetLinkedToCore(false);
        Engine::GameObject* stand = Engine::GameObject::Create("Main Camera");
        // Code that looks up the main camera by its tag gets this one, 10 km from the race, so a
        // hiding point taken from it would fail the 50 m check below.
        stand->SetTag("MainCamera");
        stand->AddComponent<Engine::Camera>();
        stand->transform()->SetPosition({-10000.0f, 2.6f, -8.0f});

        Engine::GameObject* go = Engine::GameObject::Create("GhostArrow");
        go->AddComponent<Engine::RectTransform>();
        group = go->AddComponent<Engine::CanvasGroup>();
        Engine::GameObject* labelGo = Engine::GameObject::Create("Distance");
        labelGo->SetActive(false); // the label takes its font when it wakes
        labelGo->AddComponent<Engine::RectTransform>();
        labelGo->transform()->SetParent(go->transform(), false);
        label = labelGo->AddComponent<Vantrel::UI::Label>();
        label->Engine::Text::SetFont(Engine::Resources::Load<Engine::Font>("fonts/NotoSansCJK-Regular"));
        labelGo->SetActive(true);
        arrow = go->AddComponent<GhostArrow>();
        arrow->canvasGroup = group;
        arrow->distanceLabel = label;

        ghost = Ghost(0, "Rival");
        // The standing run gives way to 31 entries, one a second: 1 m from the player's position
        // up to t = 2 and 20 m from t = 3 on. At 4 s the entries on both sides read 20, so the
        // distance does not depend on how entries are blended.
        ghost->records.clear();
        for (int t = 0; t <= 30; ++t)
            ghost->records.emplace_back(static_cast<float>(t), 0.0f, 0.0f, t <= 2 ? 1.0f : 20.0f, 0.0f, 180.0f, 0.0f,
                                        false, false);
        player->SetProgressIndex(6);
        Game::RaceTimeManager::SetCurrentTime(0.0f);
        world->Step(1, kFrame);
        // The race is started by hand: each state is set before its event is raised, so listeners
        // already find the new state when they are called.
        Game::RaceFlow::ChangeGameState(Game::GameState::Countdown);
        Game::RaceFlow::OnCountdownStart.Invoke();
        Game::RaceFlow::ChangeGameState(Game::GameState::Gameplay);
        Game::RaceFlow::OnGameStart.Invoke();
        // With its component off the player car no longer updates, so it keeps its place and the
        // distance changes through the ghost alone.
        player->SetEnabled(false);
        // Set after the start events, so nothing they do to the ghost's progress can undo it. The
        // difference is 2 - 6 = -4.
        ghost->SetProgressIndex(2);
    }
    // The state returns to the menu while the objects still exist, then the base class removes
    // them, and the clock and the core switch are reset last. All three are global and would
    // otherwise carry over into other tests.
    void TearDown() override {
        Game::RaceFlow::ChangeGameState(Game::GameState::Menu);
        GhostArrowWorld::TearDown();
        Game::RaceTimeManager::ResetClock();
        Vantrel::CoreSeam::SetLinkedToCore(linkedToCore);
    }
    // Race frames until the race clock reads `until`.
    void RunUntil(float until) {
        // Adding 0.1 repeatedly as a float can end a hair below the target; without the tolerance
        // that would cost one frame too many.
        while (Game::RaceTimeManager::CurrentTime() < until - 1e-4f) {
            // The clock moves before the step, so the frame already sees the new time.
            Game::RaceTimeManager::SetCurrentTime(Game::RaceTimeManager::CurrentTime() + kFrame);
            world->Step(1, kFrame);
        }
    }

    Game::GhostCar* ghost = nullptr;
    GhostArrow* arrow = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Vantrel::UI::Label* label = nullptr;
    bool linkedToCore = true;
};

TEST_F(GhostArrowRace, AGhostWaitingAtItsHidingPointIsNotPointedAt) {
    RunUntil(1.0f);
    EXPECT_TRUE(ghost->Parked()) << "beside the player in the first 2 s";
    EXPECT_LT(Vector3::Distance(ghost->HidingPos(), player->transform()->position()), 50.0f)
        << "it waits near the race, not under the car stand's camera";
    // Equality is exact because a parked ghost is put on its hiding point, not moved towards it.
    EXPECT_EQ(ghost->transform()->position(), ghost->HidingPos());
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), nullptr) << "four marks behind, but not on the road";
    EXPECT_EQ(group->alpha(), 0.0f) << "no arrow, and no distance, for a ghost that is not on the road";
}

TEST_F(GhostArrowRace, AGhostOnTheRoadBehindShowsItsRealDistance) {
    // A second past the jump from 1 m to 20 m, so the ghost has left its hiding point and stands
    // still.
    RunUntil(4.0f);
    ASSERT_FALSE(ghost->Parked());
    EXPECT_EQ(GhostArrow::GetClosetBehindCar(), ghost);
    EXPECT_NEAR(Vector3::Distance(ghost->transform()->position(), player->transform()->position()), 20.0f, 1e-3f);
    // At four marks the alpha is exactly 1, as in the table for Place from two marks on.
    EXPECT_EQ(group->alpha(), 1.0f) << "four marks behind: shown whatever its angle";
    EXPECT_EQ(label->text(), "20.00m");
}

// Follows one piece through registering, registering again, handing back, and a world without a
// canvas.
TEST(GameplayCanvasRegistry, TakesAPieceOnceAndHandsItBackToItsFirstParent) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* canvasGo = Engine::GameObject::Create("GameplayCanvas");
    canvasGo->AddComponent<Engine::RectTransform>();
    canvasGo->AddComponent<Game::GameplayCanvas>();
    Engine::GameObject* first = Engine::GameObject::Create("First");
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    Engine::GameObject* piece = Engine::GameObject::Create("Piece");
    piece->AddComponent<Engine::RectTransform>();
    auto* ownCanvas = piece->AddComponent<Engine::Canvas>();
    piece->transform()->SetParent(first->transform(), false);

    Game::GameplayCanvas::Register(piece->transform(), ownCanvas);
    // The step lets the removal of the piece's own canvas take effect before it is checked.
    world.Step();
    EXPECT_EQ(piece->transform()->parent(), canvasGo->transform());
    EXPECT_EQ(piece->GetComponent<Engine::Canvas>(), nullptr) << "its own canvas is no longer needed";
    // Moved elsewhere and registered again: the first parent is still the one remembered.
    piece->transform()->SetParent(second->transform(), false);
    // The canvas argument can be left out for a piece that has none. A second registration must
    // not store the new parent, or the hand-back below would go to the wrong one.
    Game::GameplayCanvas::Register(piece->transform());
    EXPECT_EQ(piece->transform()->parent(), second->transform()) << "already registered: left alone";
    // The piece returns to the parent it had when first registered, not to the one it sits under
    // now.
    Game::GameplayCanvas::Unregister(piece->transform());
    EXPECT_EQ(piece->transform()->parent(), first->transform());
    EXPECT_FALSE(Game::GameplayCanvas::IsRegistered(piece->transform()));
    Game::GameplayCanvas::Unregister(piece->transform());
    EXPECT_EQ(piece->transform()->parent(), first->transform()) << "not registered: nothing happens";

    // Destroyed at once, because the next line already expects to find no canvas and no step runs
    // in between.
    Engine::Object::DestroyImmediate(canvasGo);
    Game::GameplayCanvas::Register(piece->transform());
    EXPECT_EQ(piece->transform()->parent(), first->transform()) << "no gameplay canvas: nothing happens";
    // The piece is not remembered either, so a canvas created later would not count it as
    // registered.
    EXPECT_FALSE(Game::GameplayCanvas::IsRegistered(piece->transform()));
}

} // namespace
