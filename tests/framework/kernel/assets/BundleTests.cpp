/*
 * Packs a small content folder into a bundle, puts it on the test asset server and checks how the
 * assets service downloads, caches, loads, updates, refuses and deletes it. A test calls Publish
 * to pack a version, Start to configure a service that requires a version, and LoadAndWait to run
 * until the request is done. The cache is on disk under the persistent folder, while loaded
 * bundles are listed by the engine, so playing a second run takes UnloadBundles as well as Start.
 * The shutdown test bypasses the service and hands its own request to AssetsResourcesLoader.
 */
#include "../KernelNetworkPeers.h"
#include "../LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/assets/AssetsResourcesLoader.h"
#include "framework/kernel/assets/AssetsService.h"
#include "framework/kernel/assets/BundleRequest.h"
#include "framework/kernel/services/CoreSeam.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Vantrel::Assets::AssetsRequestStatusCode;
using Vantrel::Assets::AssetsService;
using Vantrel::Assets::IBundleRequest;
namespace fs = std::filesystem;

// Whether a logged line contains the text.
bool Mentions(const Vantrel::Testing::LogCapture& log, const std::string& text) {
    // A substring is enough, so a test can look for the telling part of a longer line, such as
    // "below the required version 2".
    for (const auto& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// A bundle packed by the tool from a folder laid out like content/, served by the asset server and
// loaded through the assets service.
class BundleLoads : public Vantrel::Testing::KernelNetworkTest {
protected:
    void SetUp() override {
        KernelNetworkTest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        // The folder lies beside the persistent folder, not in it, so the source files cannot be
        // mistaken for cached ones.
        const fs::path folder = persistent.parent_path() / "garage-content";
        fs::create_directories(folder / "prefabs");
        // The tests ask for these files without their extensions: this one as "prefabs/Cone", the
        // text file below as "notes". The single child is what the instantiated prefab is counted
        // against.
        ASSERT_TRUE(Engine::Files::WriteText(folder / "prefabs/Cone.prefab.json",
                                             R"({"name": "Cone", "children": [{"name": "Tip"}]})"));
        ASSERT_TRUE(Engine::Files::WriteText(folder / "notes.txt", "garage notes"));
        source = folder;
    }

    void TearDown() override {
        // The service is empty in a test that did not call Start.
        if (service) {
            Vantrel::ICoreService& contract = *service;
            contract.Deinitialize();
            service.reset();
        }
        // The engine's list of loaded bundles is static, so a bundle left in it would still be
        // found by the next test in the same process.
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            bundle->Unload(true);
        // The error_code overload keeps a failed removal from throwing. The base teardown comes
        // last because Served() still asks the servers for their root.
        std::error_code error;
        fs::remove(Served(), error);
        KernelNetworkTest::TearDown();
    }

    fs::path Served() const { return Servers().Assets().Root() / "bundles/garage.vbdl"; }

    // Packs the folder with the command-line tool into the server's bundle of that name.
    void Publish(unsigned version) const {
        // The single quotes keep paths with spaces whole in the shell. Only standard output is
        // discarded, so what the tool writes to standard error still shows in the test's output.
        const std::string command = std::string(RACER_BUNDLE_TOOL) + " pack '" + source.string() + "' '" +
                                    Served().string() + "' --name garage --version " +
                                    std::to_string(version) + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A second call plays the next run of the game: the old service is deinitialized, the
    // configuration is replaced, and a new service reads it in Initialize. Start(2) after Start(1)
    // thus raises "requiredVersion" from 1 to 2 while the files in the cache stay where they are.
    // Bundles already loaded are not unloaded here.
    void Start(unsigned requiredVersion) {
        if (service) {
            Vantrel::ICoreService& contract = *service;
            contract.Deinitialize();
        }
        Configure(R"({"CoreAssets": {"timeout": 5000, "serverConfig": {"url": ")" +
                  Servers().Tls().BaseUrl() +
                  R"(/"}, "resources": [{"identifier": "garage", "defaultVariant": {"resourceName": "garage",
                  "requiredVersion": )" +
                  std::to_string(requiredVersion) + R"(, "serverRelativePath": "bundles/garage"}}]}})");
        service = std::make_unique<AssetsService>();
        Vantrel::ICoreService& contract = *service;
        contract.Initialize();
        ASSERT_TRUE(contract.IsInitialized());
    }

    // Serves loads that fail as well as those that succeed: it checks that the request ends and
    // that its callback has run exactly once by then, and leaves the outcome to the caller.
    std::shared_ptr<IBundleRequest> LoadAndWait() {
        int finished = 0;
        auto request = service->LoadBundle("garage", [&](IBundleRequest&) { ++finished; });
        EXPECT_TRUE(PlayUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(finished, 1);
        return request;
    }

    bool Cached(const std::string& relative) const { return fs::exists(persistent / relative); }
    // As the next run of the game starts without any bundle loaded.
    static void UnloadBundles() {
        // Without this a repeated load would be answered from memory and would say nothing about
        // the cache on disk.
        for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
            bundle->Unload(false);
    }

    fs::path source;
    // Created by Start, and replaced by each further call of it.
    std::unique_ptr<AssetsService> service;
};

// A load cut short by the framework's shutdown fails at once, without waiting for the file, and the
// bundle that arrives afterwards is not left loaded.
TEST_F(BundleLoads, ALoadCutShortByShutdownFailsAtOnceAndWhatArrivesLaterIsUnloaded) {
    // Here the published bundle only supplies the bytes that are later written into the pipe.
    Publish(1);
    // A pipe: the load's worker waits in its read until the test writes the bundle into it.
    const fs::path pipe = persistent / "slow.vbdl";
    // mkfifo does not create missing parent folders.
    fs::create_directories(persistent);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> released = false;
    // Both the watchdog and the test call this. The exchange lets the first caller through and
    // turns the other away, because opening a pipe for writing blocks until someone reads it, and
    // a second writer could wait for a reader that has already gone.
    const auto release = [&] {
        if (released.exchange(true)) return;
        std::ofstream into(pipe, std::ios::binary);
        std::ifstream from(Served(), std::ios::binary);
        into << from.rdbuf();
    };
    // Should the main thread wait for the worker after all, the pipe is fed after a while, so the
    // test fails rather than hangs.
    std::thread watchdog([&] {
        // 300 steps of 10 ms give about three seconds, and the loop ends early once the test has
        // fed the pipe itself.
        for (int i = 0; i < 300 && !released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        release();
    });

    auto request = std::make_shared<Vantrel::Assets::BundleRequest>();
    int finished = 0;
    request->Finished().Add([&](IBundleRequest&) { ++finished; });
    Vantrel::Assets::AssetsResourcesLoader::LoadFromFile(request, "slow.vbdl",
                                                         Vantrel::Utility::TargetDirectory::PersistentDataPath);
    // The pipe is still empty after this frame, so the request has to be unfinished.
    world->StepFrame(0.02);
    ASSERT_FALSE(request->IsDone());

    bool deinitializing = true;
    Vantrel::CoreSeam::SetDeinitializingSource([&] { return deinitializing; });
    world->StepFrame(0.02);
    // Sampled now, because release() below changes the flag. Without the second condition, a
    // request completed by the watchdog's bytes would pass for one that failed at once.
    const bool doneBeforeTheFileCame = request->IsDone() && !released;
    deinitializing = false;
    // The source refers to a local variable, so it is replaced before the test ends.
    Vantrel::CoreSeam::SetDeinitializingSource(nullptr);

    EXPECT_TRUE(doneBeforeTheFileCame);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    EXPECT_EQ(request->Error(), "The asset bundle load was cut short: the framework is shutting down.");
    EXPECT_EQ(request->Bundle(), nullptr);
    EXPECT_EQ(finished, 1);

    // Does nothing if the watchdog came first. The join then returns soon, since the watchdog's
    // loop stops at the flag.
    release();
    watchdog.join();
    // The worker loads the bundle it was reading; it is unloaded again on the thread pool.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Before the worker is done, FindLoaded finds nothing either, so "not loaded" alone would end
    // the wait too early. The expected sequence is absent, loaded (seen becomes true), absent
    // again. A load and unload that both fall between two polls go unnoticed; the loop then runs
    // to the deadline, and only the final state is checked.
    bool seen = false;
    bool unloaded = false;
    while (!(seen && unloaded) && std::chrono::steady_clock::now() < deadline) {
        unloaded = Engine::AssetBundle::FindLoaded("garage") == nullptr;
        seen = seen || !unloaded;
        if (!(seen && unloaded)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(unloaded);
    // One more frame gives a late completion the chance to show itself as a second callback.
    world->StepFrame(0.02);
    EXPECT_EQ(finished, 1);
}

TEST_F(BundleLoads, ABundleIsDownloadedCachedAndLoadedAndItsPrefabInstantiates) {
    Publish(1);
    Start(1);
    // Nothing has been downloaded yet, so there is no copy to compare with the required version.
    EXPECT_FALSE(service->IsBundleUpToDate("garage"));

    const auto request = LoadAndWait();
    ASSERT_TRUE(request->IsSuccessful()) << request->Error();
    ASSERT_NE(request->Bundle(), nullptr);
    EXPECT_EQ(request->Bundle()->Name(), "garage");
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::Success);
    EXPECT_TRUE(Cached("AssetBundles/garage"));
    EXPECT_TRUE(Cached("AssetBundles/garage.meta"));
    EXPECT_TRUE(service->IsBundleUpToDate("garage"));

    // The prefab is looked up by its path inside the bundle, without naming the bundle: loading
    // the bundle is what makes it available to Resources.
    const auto prefab = Engine::Resources::Load<Engine::Prefab>("prefabs/Cone");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* cone = Engine::Instantiate(*prefab);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->transform()->childCount(), 1);
    EXPECT_EQ(Engine::Resources::LoadText("notes"), "garage notes");

    // A second load takes the bundle from memory, without the server.
    const int requests = Servers().Assets().RequestCount();
    const auto again = service->LoadBundle("garage");
    // No frame is stepped in between, so the request must already be finished when LoadBundle
    // returns.
    EXPECT_TRUE(again->IsDone());
    EXPECT_TRUE(again->IsSuccessful());
    EXPECT_EQ(again->Bundle(), request->Bundle());
    EXPECT_EQ(Servers().Assets().RequestCount(), requests);
}

TEST_F(BundleLoads, TheCachedBundleIsUpToDateUntilTheServersVersionRisesAndCanBeDeleted) {
    Publish(1);
    Start(1);
    ASSERT_TRUE(LoadAndWait()->IsSuccessful());
    // Unloading and starting again leaves the copy on disk as the only source besides the server.
    UnloadBundles();
    Start(1);
    EXPECT_TRUE(service->IsBundleUpToDate("garage"));
    // From the cache at the next start.
    const int requests = Servers().Assets().RequestCount();
    ASSERT_TRUE(LoadAndWait()->IsSuccessful());
    EXPECT_EQ(Servers().Assets().RequestCount(), requests);
    UnloadBundles();

    // The server publishes version 2 and the configuration asks for it.
    Publish(2);
    Start(2);
    // Version 1 is cached and 2 is required, so the copy no longer counts, although its files are
    // still there.
    EXPECT_FALSE(service->IsBundleUpToDate("garage"));
    const auto updated = LoadAndWait();
    ASSERT_TRUE(updated->IsSuccessful()) << updated->Error();
    EXPECT_EQ(updated->Bundle()->Version(), 2u);
    EXPECT_TRUE(service->IsBundleUpToDate("garage"));

    service->DeleteCachedBundle("garage");
    EXPECT_FALSE(Cached("AssetBundles/garage"));
    EXPECT_FALSE(Cached("AssetBundles/garage.meta"));
    EXPECT_FALSE(service->IsBundleUpToDate("garage"));
}

TEST_F(BundleLoads, ABundleWithOneFlippedByteIsRefusedWithItsError) {
    Publish(1);
    // The served file is changed after packing and keeps its length, so it is the digest that
    // gives the damage away. The change flips a single bit of the middle byte.
    auto bytes = Engine::Files::ReadBytes(Served());
    ASSERT_TRUE(bytes.has_value());
    (*bytes)[bytes->size() / 2] ^= 0x20;
    ASSERT_TRUE(Engine::Files::WriteBytes(Served(), *bytes));
    Start(1);
    Vantrel::Testing::LogCapture log;

    const auto request = LoadAndWait();
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->Bundle(), nullptr);
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    // The request carries a general message; the precise reason is found in the log.
    EXPECT_EQ(request->Error(),
              "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
    EXPECT_TRUE(Mentions(log, "The asset bundle does not match its digest."));
    EXPECT_EQ(Engine::AssetBundle::FindLoaded("garage"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<Engine::Prefab>("prefabs/Cone"), nullptr);
    // The damaged copy does not stay in the cache as if it were good.
    EXPECT_FALSE(Cached("AssetBundles/garage"));
    EXPECT_FALSE(service->IsBundleUpToDate("garage"));
}

// Version 1 is both cached and served while 2 is required, so asking the server again cannot help.
// The load has to fail and the old copy has to leave the cache.
TEST_F(BundleLoads, ACachedBundleOlderThanRequiredIsNotLoaded) {
    Publish(1);
    Start(1);
    ASSERT_TRUE(LoadAndWait()->IsSuccessful());
    UnloadBundles();
    // The configuration asks for version 2, but the server still has only version 1.
    Start(2);
    Vantrel::Testing::LogCapture log;
    const auto request = LoadAndWait();
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(Engine::AssetBundle::FindLoaded("garage"), nullptr);
    EXPECT_TRUE(Mentions(log, "below the required version 2"));
    EXPECT_FALSE(Cached("AssetBundles/garage"));
}

} // namespace
