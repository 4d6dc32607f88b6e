// The same physics scene gives the same poses, bit for bit: twice in this process and once in a
// fresh child process. Races replay and compare ghosts on this.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace Engine;

// This environment variable is both the switch that turns the child's test on and the path of the
// file it writes.
constexpr const char* kChildOutput = "RACER_DETERMINISM_OUTPUT";

// A bumpy mesh road, a wall of boxes to drive into and a four-wheeled car steering through them.
// Returns the car's and its wheels' world poses and every box's pose after each frame, as raw bytes.
std::string RunScene() {
    Testing::TestWorld world;
    // Equal to the frame time passed to world.Step below, so frames and physics steps keep the
    // same pace.
    world.time().fixedDeltaTime = 0.02f;
    auto road = std::make_shared<PhysicsMeshData>();
    constexpr int across = 20, along = 60;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -20.0f + 2.0f * static_cast<float>(i), z = -10.0f + 2.0f * static_cast<float>(j);
            road->vertices.push_back({x, 0.15f * std::sin(z * 0.7f) * std::cos(x * 0.5f), z});
        }
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            // Corners of one grid cell: a and b on row j, c and d on the next. A row holds across
            // + 1 = 21 vertices, so j = 1, i = 0 gives a = 21, b = 22, c = 42, d = 43.
            const int a = j * (across + 1) + i, b = a + 1, c = a + across + 1, d = c + 1;
            road->triangles.insert(road->triangles.end(), {a, c, d, a, d, b});
        }
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetSharedMesh(road);

    std::vector<Rigidbody*> boxes;
    for (int k = 0; k < 6; ++k) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({-1.5f + 0.6f * static_cast<float>(k % 3), 0.5f + static_cast<float>(k / 3), 30.0f});
        box->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* body = box->AddComponent<Rigidbody>();
        body->SetMass(20.0f);
        boxes.push_back(body);
    }

    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 1.0f, 0});
    auto* shell = car->AddComponent<BoxCollider>();
    shell->SetSize({1.8f, 0.5f, 4.0f});
    shell->SetCenter({0, 0.4f, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1200.0f);
    std::array<WheelCollider*, 4> wheels{};
    // The order matters: the loop over frames steers wheels 0 and 1, the front pair, and drives
    // wheels 2 and 3.
    const Vector3 mounts[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* mount = GameObject::Create("Wheel");
        mount->transform()->SetParent(car->transform(), false);
        mount->transform()->SetLocalPosition(mounts[i]);
        wheels[static_cast<size_t>(i)] = mount->AddComponent<WheelCollider>();
        wheels[static_cast<size_t>(i)]->SetRadius(0.35f);
        wheels[static_cast<size_t>(i)]->SetSuspensionDistance(0.3f);
    }

    std::string poses;
    // Copies the floats unrounded, 28 bytes a pose, so a difference in a single bit shows up in
    // the comparison.
    auto write = [&poses](const Vector3& p, const Quaternion& q) {
        const float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        poses.append(reinterpret_cast<const char*>(values), sizeof values);
    };
    for (int frame = 0; frame < 300; ++frame) {
        for (int i = 0; i < 4; ++i) {
            WheelCollider* wheel = wheels[static_cast<size_t>(i)];
            if (i >= 2) wheel->SetMotorTorque(frame < 200 ? 1500.0f : 0.0f);
            if (i < 2) wheel->SetSteerAngle(8.0f * std::sin(static_cast<float>(frame) * 0.05f));
            wheel->SetBrakeTorque(frame >= 200 ? 2000.0f : 0.0f);
        }
        world.Step(1, 0.02);
        // The order of car, four wheels, six boxes is fixed: FirstDifference and the check of the
        // car's final z compute offsets from it.
        write(body->position(), body->rotation());
        for (WheelCollider* wheel : wheels) {
            Vector3 p;
            Quaternion q;
            wheel->GetWorldPose(p, q);
            write(p, q);
        }
        for (Rigidbody* box : boxes)
            write(box->position(), box->rotation());
    }
    return poses;
}

// Where the two runs first part: frame and value, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // Equal lengths are also what keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return "different lengths";
    // 11 poses x 7 floats x 4 bytes = 308 bytes a frame. A first difference at byte 620 is
    // reported as frame 2, float 1, since 620 - 616 = 4: the car's y.
    constexpr std::size_t frameBytes = (1 + 4 + 6) * 7 * sizeof(float);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return "frame " + std::to_string(i / frameBytes) + ", float " + std::to_string(i % frameBytes / 4);
    return {};
}

// In the child process (started by the test below) this writes the poses; otherwise it is skipped.
TEST(PhysicsDeterminism, ChildWritesItsPoses) {
    const char* output = std::getenv(kChildOutput);
    if (!output) GTEST_SKIP() << "run by PhysicsDeterminism.SameSceneSamePosesHereAndInAChildProcess";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the process exits.
    std::ofstream(output, std::ios::binary) << RunScene();
}

TEST(PhysicsDeterminism, SameSceneSamePosesHereAndInAChildProcess) {
    const std::string first = RunScene();
    const std::string second = RunScene();
    ASSERT_EQ(first.size(), 300u * (1 + 4 + 6) * 7 * sizeof(float));
    EXPECT_TRUE(first == second) << "in one process: " << FirstDifference(first, second);

    // The car went somewhere, so the comparison means something.
    float z = 0.0f;
    // Steps back one frame from the end, to the car's last pose, and then skips x and y to reach
    // z. The size assert above keeps this offset inside the string.
    std::memcpy(&z, first.data() + first.size() - (1 + 4 + 6) * 7 * sizeof(float) + 2 * sizeof(float), sizeof z);
    EXPECT_GT(z, 5.0f);

    // The process id keeps test runs going on at the same time from sharing a file.
    const auto output = std::filesystem::temp_directory_path() / ("racer-determinism-" + std::to_string(::getpid()));
    // The environment list below holds only a pointer into this string, so it must stay alive and
    // unchanged until posix_spawn has returned.
    const std::string variable = std::string(kChildOutput) + "=" + output.string();
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        environment.push_back(*e);
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Without the filter the child would run every test in the binary, including this one, and
    // start a further child.
    std::string filter = "--gtest_filter=PhysicsDeterminism.ChildWritesItsPoses";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environment.data()), 0);
    int status = 0;
    // Waiting for the child to end comes before reading, so that the file is complete.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash or a failed test ends here. A child that skipped its test would still exit with 0,
    // but would leave no file, and the comparison below would then report different lengths.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    std::ifstream in(output, std::ios::binary);
    const std::string fromChild((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(output);
    EXPECT_TRUE(first == fromChild) << "child process: " << FirstDifference(first, fromChild);
}

} // namespace
