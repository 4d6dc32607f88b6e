/*
 * Moves boxes into, through and out of trigger volumes and checks which callbacks arrive, on which
 * object and in what order. Recorder components write each callback as text with the other
 * object's name, and Runs folds repeated entries into one with a count. Recorders go on before the
 * steps under test, so a log starts with the first callback. Gravity is off for the gliding
 * bodies, so the number of steps inside a volume follows from speed and size alone.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

using namespace Engine;
using Engine::Testing::EventRecorder;
using Engine::Testing::PhysicsTest;
using Engine::Testing::Runs;

namespace {

class Triggers : public PhysicsTest {
protected:
    static EventRecorder* Record(GameObject* go, std::vector<std::string>& log) {
        auto* r = go->AddComponent<EventRecorder>();
        // The recorder keeps a pointer to the caller's log, so the log must outlive the steps that
        // may write to it.
        r->log = &log;
        return r;
    }
    static GameObject* Volume(const Vector3& center, const Vector3& size, const char* name) {
        GameObject* go = StaticBox(center, size, {}, name);
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
    // A unit box gliding along +x at 10 m/s (0.2 m per step), no gravity.
    static Rigidbody* Glider(const char* name = "Car", float x = 0.0f) {
        Rigidbody* body = DynamicBox({x, 0, 0}, {1, 1, 1}, 1.0f, {}, name);
        body->SetUseGravity(false);
        body->SetVelocity({10, 0, 0});
        return body;
    }
    static void ExpectPassage(const std::vector<std::string>& log, const std::string& other) {
        const std::vector<std::string> runs = Runs(log);
        // Fatal, because the lines below index three entries. It leaves only this helper, and the
        // calling test carries on.
        ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(runs);
        EXPECT_EQ(runs[0], "TriggerEnter " + other);
        EXPECT_EQ(runs[1].rfind("TriggerStay " + other + " x", 0), 0u) << runs[1];
        // The count stands after the last x; searching from the end keeps an x in the object's
        // name from being taken for it.
        const int stays = std::stoi(runs[1].substr(runs[1].rfind('x') + 1));
        // A 1 m box crossing a 1 m gate overlaps it for 2 m, which is 10 steps. The range allows
        // for the steps that give enter and exit.
        EXPECT_GE(stays, 8); // about 2 m of overlap at 0.2 m per step
        EXPECT_LE(stays, 12);
        EXPECT_EQ(runs[2], "TriggerExit " + other);
    }

    std::vector<std::string> gateLog, carLog;
};

TEST_F(Triggers, ABodyPassingThroughHearsEnterThenStaysThenExitAndSoDoesTheVolume) {
    Record(Volume({5, 0, 0}, {1, 4, 4}, "Gate"), gateLog);
    Record(Glider()->gameObject(), carLog);
    // 60 steps carry the box 12 m. It is clear of the gate at x = 6, so the exit falls well inside
    // the run.
    Steps(60);
    ExpectPassage(gateLog, "Car");
    ExpectPassage(carLog, "Gate");
    EXPECT_TRUE(errors.empty());
}

TEST_F(Triggers, ChildCollidersReportToTheirOwnObjectAndToTheBodysObject) {
    Record(Volume({5, 0, 0}, {1, 4, 4}, "Gate"), gateLog);
    Rigidbody* car = DynamicBox({0, 0, 0}, {0.2f, 0.2f, 0.2f}, 1.0f, {}, "Car");
    car->SetUseGravity(false);
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->transform()->SetParent(car->transform(), false);
    bumper->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    car->SetVelocity({10, 0, 0});
    std::vector<std::string> bumperLog;
    Record(car->gameObject(), carLog);
    Record(bumper, bumperLog);
    Steps(60);
    // Two colliders of the car pass: the gate hears each of them.
    EXPECT_EQ(std::count(gateLog.begin(), gateLog.end(), "TriggerEnter Bumper"), 1);
    EXPECT_EQ(std::count(gateLog.begin(), gateLog.end(), "TriggerEnter Car"), 1);
    // Only the bumper's log can be read as a single passage. The car's log mixes two, and its own
    // 0.2 m box is inside for only about 6 steps, below the limit of 8.
    ExpectPassage(bumperLog, "Gate");
    // The car's object hears its own collider and the bumper's, hence two of each event.
    EXPECT_EQ(std::count(carLog.begin(), carLog.end(), "TriggerEnter Gate"), 2);
    EXPECT_EQ(std::count(carLog.begin(), carLog.end(), "TriggerExit Gate"), 2);
}

TEST_F(Triggers, OnlyActiveAndEnabledComponentsHearThem) {
    GameObject* gate = Volume({5, 0, 0}, {1, 4, 4}, "Gate");
    std::vector<std::string> mutedLog;
    // Both recorders sit on the same gate, so the enabled one proves that the callbacks were sent
    // while the muted one stayed empty.
    Record(gate, mutedLog)->SetEnabled(false);
    Record(gate, gateLog);
    Glider();
    Steps(60);
    EXPECT_TRUE(mutedLog.empty());
    ExpectPassage(gateLog, "Car");
}

TEST_F(Triggers, DisablingAColliderInsideEndsItsOverlap) {
    Record(Volume({0, 0, 0}, {4, 4, 4}, "Gate"), gateLog);
    Rigidbody* car = DynamicBox({0, 0, 0}, {1, 1, 1}, 1.0f, {}, "Car");
    car->SetUseGravity(false);
    Record(car->gameObject(), carLog);
    Steps(3);
    car->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(gateLog.back(), "TriggerExit Car");
    EXPECT_EQ(carLog.back(), "TriggerExit Gate");
    // After the exit the overlap is over: further steps must add nothing, neither a stay nor a
    // second exit.
    const size_t heard = gateLog.size();
    Steps(3);
    EXPECT_EQ(gateLog.size(), heard);
}

TEST_F(Triggers, ADestroyedColliderLeavesSilentlyAndSafely) {
    Record(Volume({0, 0, 0}, {4, 4, 4}, "Gate"), gateLog);
    Rigidbody* car = DynamicBox({0, 0, 0}, {1, 1, 1}, 1.0f, {}, "Car");
    car->SetUseGravity(false);
    Steps(3);
    Object::Destroy(car->gameObject());
    Steps(5);
    // The last entry is still a stay, so destroying the object sends no exit to the gate, unlike
    // disabling its collider.
    EXPECT_EQ(Runs(gateLog).back().rfind("TriggerStay Car", 0), 0u);
}

TEST_F(Triggers, StaticVolumesIgnoreStaticCollidersButHearKinematicBodies) {
    Record(Volume({0, 0, 0}, {4, 4, 4}, "Gate"), gateLog);
    StaticBox({0, 0, 0}, {1, 1, 1}, {}, "Post");
    Rigidbody* lift = DynamicBox({10, 0, 0}, {1, 1, 1}, 1.0f, {}, "Lift");
    lift->SetIsKinematic(true);
    Steps(3);
    // The post has been inside the gate from the start and the lift is 10 m away, so three silent
    // steps show that two static colliders make no event.
    EXPECT_TRUE(gateLog.empty());
    lift->MovePosition({0, 0, 0});
    Steps(3);
    ASSERT_FALSE(gateLog.empty());
    EXPECT_EQ(gateLog.front(), "TriggerEnter Lift");
}

TEST_F(Triggers, ATriggerOnABodyMovesWithItAndNeverPushes) {
    StaticBox({6, 0, 0}, {1, 4, 4}, {}, "Wall");
    Rigidbody* car = Glider("Car", -10.0f);
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(car->transform(), false);
    // The sensor starts at x = 2 and meets the wall, which spans 5.5 to 6.5, after 3 m. The car
    // itself gets only as far as x = -2.
    sensor->transform()->SetLocalPosition({12, 0, 0});
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    Record(car->gameObject(), carLog);
    Steps(40); // the sensor crosses the wall between 3 m and 5 m
    ExpectPassage(carLog, "Wall");
    // An unchanged speed shows that the overlap gave no contact response.
    EXPECT_NEAR(car->velocity().x, 10.0f, 1e-3f);
    // Queries see the sensor where the body has carried it.
    RaycastHit hit;
    // The query must ask for triggers explicitly with Collide. The ray passes through x = 10,
    // where the sensor should be after 8 m of travel.
    ASSERT_TRUE(Physics::Raycast({car->position().x + 12.0f, 5, 0}, Vector3::down(), hit, 10.0f,
                                 Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider(), box);
    EXPECT_EQ(hit.rigidbody(), car);
}

TEST_F(Triggers, TurningAFloorIntoATriggerDropsWhatStandsOnIt) {
    GameObject* floor = StaticBox({0, -0.5f, 0}, {10, 1, 10}, {}, "Floor");
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 1.0f, {}, "Box");
    Record(box->gameObject(), carLog);
    // The box must first be resting on the floor, so that there is a contact to end when the floor
    // changes.
    Steps(10);
    ASSERT_EQ(Runs(carLog).front(), "CollisionEnter Floor");
    // Emptied so that entries 0 and 1 are the first callbacks after the switch.
    carLog.clear();
    floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(10);
    ASSERT_GE(carLog.size(), 2u);
    // Within a step trigger callbacks come before contact callbacks.
    EXPECT_EQ(carLog[0], "TriggerEnter Floor");
    EXPECT_EQ(carLog[1], "CollisionExit Floor");
    // 0.2 s of free fall is about 0.2 m, which takes the centre from 0.5 to just under 0.3.
    EXPECT_LT(box->transform()->position().y, 0.3f);
}

} // namespace
