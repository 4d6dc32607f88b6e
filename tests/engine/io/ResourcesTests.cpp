/*
 * Builds a small content folder for each test and looks files up in it by path without extension,
 * through the static Resources interface. The resource kind decides which files a lookup can see,
 * and a registered loader turns bytes into the requested type. Further tests cover the cache,
 * which keeps a resource while someone holds it, refused paths, loads that finish in the
 * background and the choice of content root.
 */
#include "engine/io/Resources.h"

#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"

#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"
#include "engine/io/TextAsset.h"

#include <gtest/gtest.h>

#include <thread>

using Engine::Files;
using Engine::ResourceKind;
using Engine::Resources;
namespace fs = std::filesystem;

namespace {

// Stands in for a decoded texture: what a real texture loader would register.
struct FakeTexture {
    std::size_t size = 0;
};

// Since the loader registration lives in static state, SetUp repeats it for each test along with
// the files.
class ResourcesTest : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        Put("Core/config.json", R"({"a":1})");
        // The explicit length keeps the bytes from the nul on; the plain literal would stop after
        // two.
        Put("Core/compressed_config.bytes", std::string("\x1f\x8b\x00\x01", 4));
        Put("Core/BuildDefines/platformInfo.txt", "3");
        Put("Localization/nbidi.json", "\xEF\xBB\xBF{}");
        Put("UI/PredefinedWindows/LoadingWindow.prefab.json", "{}");
        Put("Textures/car.png", "PNGDATA");
        Put("Both/thing.json", "json wins");
        Put("Both/thing.txt", "txt loses");
        // Gives "../secret" a real target, so a refusal cannot be explained by a missing file.
        Files::WriteText(root / "secret.txt", "outside the content root");
        Resources::RegisterLoader<FakeTexture>(ResourceKind::Texture, [](const Engine::ResourceFile& file) {
            // A loader refuses a file by returning null, which the caller of Load then sees as no
            // resource.
            if (file.bytes.empty()) return std::shared_ptr<FakeTexture>();
            return std::make_shared<FakeTexture>(FakeTexture{file.bytes.size()});
        });
    }

    void Put(const std::string& path, const std::string& text) {
        // A fatal failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(Files::WriteText(content / path, text));
    }
};

TEST_F(ResourcesTest, FindsTextByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Core/config"), R"({"a":1})");
    EXPECT_EQ(Resources::LoadText("Core/BuildDefines/platformInfo"), "3");
    EXPECT_EQ(Resources::LoadText("Both/thing"), "json wins");
    EXPECT_TRUE(Resources::Exists("Core/config"));
}

TEST_F(ResourcesTest, TextDropsTheByteOrderMarkAndBytesKeepIt) {
    EXPECT_EQ(Resources::LoadText("Localization/nbidi"), "{}");
    // Three bytes of mark plus the two braces.
    EXPECT_EQ(Resources::LoadBytes("Localization/nbidi")->size(), 5u);
    EXPECT_EQ(Resources::LoadBytes("Core/compressed_config"),
              (std::vector<std::uint8_t>{0x1f, 0x8b, 0x00, 0x01}));
}

TEST_F(ResourcesTest, MissingOrOtherKindGivesNone) {
    EXPECT_FALSE(Resources::LoadText("Core/missing").has_value());
    EXPECT_FALSE(Resources::LoadBytes("Core").has_value()) << "a folder is no resource";
    EXPECT_FALSE(Resources::LoadText("Textures/car").has_value());
    // The name ends in .json, yet .prefab.json belongs to the prefab kind, so a text lookup must
    // not offer it.
    EXPECT_FALSE(Resources::LoadText("UI/PredefinedWindows/LoadingWindow").has_value());
    EXPECT_EQ(Resources::Load<FakeTexture>("Core/config"), nullptr);
    // Called without a kind, Exists looks for text and does not see the image.
    EXPECT_FALSE(Resources::Exists("Textures/car"));
    EXPECT_TRUE(Resources::Exists("Textures/car", ResourceKind::Texture));
    EXPECT_TRUE(Resources::Exists("UI/PredefinedWindows/LoadingWindow", ResourceKind::Prefab));
}

TEST_F(ResourcesTest, RegisteredLoadersServeTheirKind) {
    const auto texture = Resources::Load<FakeTexture>("Textures/car");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size, 7u);
    // No loader is registered for this type, so the load gives null although the file exists.
    struct Unregistered {};
    EXPECT_EQ(Resources::Load<Unregistered>("Textures/car"), nullptr);
    Put("Textures/empty.png", "");
    EXPECT_EQ(Resources::Load<FakeTexture>("Textures/empty"), nullptr) << "a loader's refusal is none";
}

TEST_F(ResourcesTest, CachesUntilUnused) {
    auto first = Resources::Load<Engine::TextAsset>("Core/config");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Core/config"), first);

    // Changes the file behind a cached resource; the old text must be served until the last holder
    // lets go and unused assets are unloaded.
    Put("Core/config.json", "changed");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u) << "a held resource stays";
    EXPECT_EQ(Resources::LoadText("Core/config"), R"({"a":1})");
    first.reset();
    // At least one, as the cache is shared and may hold other unused entries.
    EXPECT_GE(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Resources::LoadText("Core/config"), "changed");
}

// Inherits the files of ResourcesTest, so several of the refused paths would lead to a real file
// if resolved.
class ResourcePathRefused : public ResourcesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResourcePathRefused, EvenWhenTheFileExists) {
    EXPECT_FALSE(Resources::IsValidPath(GetParam()));
    EXPECT_FALSE(Resources::LoadText(GetParam()).has_value());
    EXPECT_FALSE(Resources::Exists(GetParam()));
}

// "Core/../Core/config" never leaves the root and is still refused: the form of the path decides,
// not where it ends up.
INSTANTIATE_TEST_SUITE_P(, ResourcePathRefused,
                         ::testing::Values("", "../secret", "Core/../../secret", "Core/../Core/config", "..",
                                           "/etc/hostname", "./Core/config", "Core//config", "Core/./config",
                                           "Core\\config", "Core/config/"));

TEST_F(ResourcesTest, AsyncLoadReportsDoneAndTheResult) {
    const auto found = Resources::LoadAsync<Engine::TextAsset>("Core/config");
    const auto missing = Resources::LoadAsync<Engine::TextAsset>("Core/none");
    // The bound turns a load that never finishes into a failed check instead of a hang.
    for (int i = 0; i < 1000000 && !(found->isDone() && missing->isDone()); ++i)
        std::this_thread::yield();
    ASSERT_TRUE(found->isDone());
    ASSERT_TRUE(missing->isDone());
    EXPECT_EQ(found->progress(), 1.0f);
    ASSERT_NE(found->asset(), nullptr);
    EXPECT_EQ(found->asset()->text(), R"({"a":1})");
    // A missing file also completes; the null asset is what tells it apart.
    EXPECT_EQ(missing->asset(), nullptr);
}

class Loader final : public Engine::Component {};

// The pointer is kept in the coroutine across the wait, so the string it refers to must outlive
// the routine. It stays null until the load is done, which the test uses as its signal.
Engine::Routine LoadConfig(std::shared_ptr<std::string>* text) {
    const auto request = Resources::LoadAsync<Engine::TextAsset>("Core/config");
    co_yield Engine::Wait::For(request);
    *text = std::make_shared<std::string>(request->asset() ? request->asset()->text() : "none");
}

TEST_F(ResourcesTest, ARoutineWaitsForAnAsyncLoad) {
    Engine::Testing::TestWorld world;
    std::shared_ptr<std::string> text;
    Engine::GameObject::Create("loader")->AddComponent<Loader>()->StartRoutine(LoadConfig(&text));
    for (int frame = 0; frame < 1000 && !text; ++frame)
        world.Step();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, R"({"a":1})");
}

TEST_F(ResourcesTest, ContentRootDefaultsToTheEnvironment) {
    const char* old = std::getenv("RACER_CONTENT");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("RACER_CONTENT", content.c_str(), 1);
    // An empty root drops the explicit setting, so the environment is consulted again.
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), content.string());
    EXPECT_EQ(Resources::LoadText("Core/BuildDefines/platformInfo"), "3");

    ::unsetenv("RACER_CONTENT");
    Resources::SetContentRoot({});
    EXPECT_EQ(fs::path(Resources::ContentRoot()).filename(), "content");
    // With the variable unset, the root is a "content" folder beside the running executable, which
    // Linux exposes through this link.
    EXPECT_EQ(fs::path(Resources::ContentRoot()).parent_path(),
              fs::read_symlink("/proc/self/exe").parent_path());
    if (old) ::setenv("RACER_CONTENT", saved.c_str(), 1);
}

} // namespace
