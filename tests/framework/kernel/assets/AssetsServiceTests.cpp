/*
 * Runs AssetsService against local test servers and checks downloading, caching, verification and
 * clean-up. Start writes a configuration and initialises a new service, while Stop shuts it down
 * and leaves the cache folder on disk, so a Stop followed by a Start stands for a restart of the
 * application. Requests progress only while PlayUntil or PlayFor runs frames, which lets a test
 * look at a download before it finishes. Results are checked through the request objects, the
 * callbacks, the files in the cache and the number of requests the server received.
 */
#include "../KernelNetworkPeers.h"
#include "../LogCapture.h"

#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/assets/AssetsRequestStatusCode.h"
#include "framework/kernel/assets/AssetsService.h"
#include "framework/kernel/assets/AssetsUtility.h"
#include "framework/kernel/assets/Cache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Vantrel::Assets::AssetsRequestStatusCode;
using Vantrel::Assets::AssetsService;
using Vantrel::Assets::AssetsUtility;
using Vantrel::Assets::IAssetFileDownloadRequest;
using Vantrel::Assets::ITextureRequest;
namespace fs = std::filesystem;

// Encodes a real image, so the service can decode it. The sizes differ between resources, and a
// test can tell by width or height that the right one was loaded.
std::string PngBytes(int width, int height) {
    Engine::Texture2D texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel(x, y, Engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    const auto png = texture.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// Sets the last access time of a file, leaving its modification time.
void SetLastAccess(const fs::path& file, std::chrono::system_clock::time_point when) {
    const auto since = when.time_since_epoch();
    timespec times[2];
    times[0].tv_sec = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    times[0].tv_nsec = 0;
    times[1].tv_sec = 0;
    // Tells utimensat to leave the modification time alone; the seconds value beside it is then
    // ignored.
    times[1].tv_nsec = UTIME_OMIT;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

class AssetsServiceTest : public Vantrel::Testing::KernelNetworkTest {
protected:
    void SetUp() override {
        KernelNetworkTest::SetUp();
        // The base set-up has to run first, because it provides the servers used here. The 3 by 2
        // image is kept in png so that a test can compute its digest.
        png = PngBytes(3, 2);
        Servers().Serve("logo.png", png);
        Servers().Serve("car_hd.png", PngBytes(5, 5));
        Servers().Serve("promo/banner.png", png);
    }

    void TearDown() override {
        // The service is shut down before the base class tears down the environment it works in.
        Stop();
        KernelNetworkTest::TearDown();
    }

    // extra is inserted as it stands between two members, so it must be empty or a complete JSON
    // member with its trailing comma. Server paths appear with and without a leading slash. "car"
    // has no default variant, and its "sd" file is not put on the server, so only "hd" can be
    // downloaded.
    std::string Configuration(const std::string& extra = "", const std::string& logoSha = "") const {
        return R"({"CoreAssets": {"timeout": 5000, "temporaryResourcesRetention": 7,
            "serverConfig": {"url": ")" +
               Servers().Tls().BaseUrl() + R"(/"}, )" + extra + R"(
            "resources": [
              {"identifier": "logo", "defaultVariant": {"identifier": "", "serverRelativePath": "/assets/logo.png",
                                                        "sha256": ")" +
               logoSha + R"("}},
              {"identifier": "car", "variants": [{"identifier": "hd", "serverRelativePath": "assets/car_hd.png"},
                                                 {"identifier": "sd", "serverRelativePath": "assets/car_sd.png"}]},
              {"identifier": "stuck", "defaultVariant": {"serverRelativePath": "stalled/logo.png"}},
              {"identifier": "../escape", "defaultVariant": {"serverRelativePath": "assets/logo.png"}}
            ]}})";
    }

    // The configuration has to be in place before the service initialises. A failed assertion here
    // leaves only this function, not the calling test.
    void Start(const std::string& configuration) {
        Configure(configuration);
        service = std::make_unique<AssetsService>();
        Vantrel::ICoreService& contract = *service;
        contract.Initialize();
        ASSERT_TRUE(contract.IsInitialized());
    }
    void Stop() {
        // Lets TearDown call Stop again after a test has already stopped the service.
        if (!service) return;
        Vantrel::ICoreService& contract = *service;
        contract.Deinitialize();
        service.reset();
    }

    // Returns the request even when the wait timed out, in which case the expectation has already
    // recorded a failure. Callers still have to check IsSuccessful.
    std::shared_ptr<ITextureRequest> LoadAndWait(std::string_view resource) {
        auto request = service->LoadTexture(resource);
        EXPECT_TRUE(PlayUntil([&] { return request->IsDone(); }));
        return request;
    }

    bool Cached(const std::string& relative) const { return fs::exists(persistent / relative); }

    std::string png;
    std::unique_ptr<AssetsService> service;
};

// The extension comes from the type of the downloaded content: the image is stored as logo.png,
// its description as logo.meta, and no file is left under the bare name.
TEST_F(AssetsServiceTest, AnImageIsCachedWithItsExtensionAndLoadsFromTheCacheAtTheNextStart) {
    Start(Configuration());
    auto first = LoadAndWait("logo");
    ASSERT_TRUE(first->IsSuccessful()) << first->Error();
    ASSERT_NE(first->LoadedTexture(), nullptr);
    EXPECT_EQ(first->LoadedTexture()->width(), 3);
    EXPECT_TRUE(Cached("AssetBundles/logo.png"));
    EXPECT_TRUE(Cached("AssetBundles/logo.meta"));
    EXPECT_FALSE(Cached("AssetBundles/logo"));
    const auto meta = Vantrel::Assets::Cache::LoadFileMeta("AssetBundles/logo.meta");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->mimeType, "image/png");
    EXPECT_EQ(meta->fileExtension, ".png");
    EXPECT_FALSE(service->IsDownloadingResource("logo"));

    Stop();
    Start(Configuration());
    EXPECT_TRUE(Cached("AssetBundles/logo.png")) << "the clean-up at start kept the configured image";
    EXPECT_TRUE(service->IsResourceUpToDate("logo"));
    // Counted after the restart, so the comparison below covers the load alone and proves that it
    // sent no request.
    const int requests = Servers().Assets().RequestCount();
    auto second = service->LoadTexture("logo");
    EXPECT_TRUE(second->IsDone()); // from the cache, at once
    EXPECT_TRUE(second->IsSuccessful()) << second->Error();
    EXPECT_EQ(second->LoadedTexture()->height(), 2);
    EXPECT_EQ(Servers().Assets().RequestCount(), requests);
    EXPECT_EQ(service->GetCachedResourcePath("logo"), (persistent / "AssetBundles/logo.png").string());
}

TEST_F(AssetsServiceTest, ASecondLoadOfAVariantBeingDownloadedFailsAtOnce) {
    Start(Configuration());
    auto first = service->LoadTexture("car", "hd");
    EXPECT_TRUE(service->IsDownloadingResource("car", "hd"));
    int finished = 0;
    // The callback runs inside LoadTexture, so finished is already 1 when the call returns. The
    // refusal leaves the first request untouched, and it goes on to succeed.
    auto second = service->LoadTexture("car", "hd", [&](ITextureRequest&) { ++finished; });
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(second->IsSuccessful());
    EXPECT_EQ(second->StatusCode(), AssetsRequestStatusCode::AlreadyDownloading);
    EXPECT_EQ(second->Error(),
              "Another request is already downloading the resource variant. Check if any request is "
              "downloading the variant before starting the download. ");
    ASSERT_TRUE(PlayUntil([&] { return first->IsDone(); }));
    EXPECT_TRUE(first->IsSuccessful()) << first->Error();
    // A named variant is stored in a folder named after its resource, unlike a default variant
    // without an identifier, whose file sits directly under AssetBundles.
    EXPECT_TRUE(Cached("AssetBundles/car/hd.png"));
    EXPECT_FALSE(service->IsDownloadingResource("car", "hd"));
}

// Unlike LoadTexture, DownloadResource accepts a second caller for the same variant. The server
// sees one request, and both callers get the same path in the order in which they asked.
TEST_F(AssetsServiceTest, ASecondDownloadOfAVariantJoinsTheRunningOne) {
    Start(Configuration());
    const int requests = Servers().Assets().RequestCount();
    std::vector<std::string> calls;
    std::string firstPath, secondPath;
    service->DownloadResource(
        "car", "hd", nullptr,
        [&](IAssetFileDownloadRequest& done) {
            calls.push_back("first succeeded");
            firstPath = done.DestinationPath();
        },
        [&](IAssetFileDownloadRequest&) { calls.push_back("first failed"); });
    ASSERT_TRUE(service->IsDownloadingResource("car", "hd"));
    float lastProgress = -1.0f;
    service->DownloadResource(
        "car", "hd", [&](float progress) { lastProgress = progress; },
        [&](IAssetFileDownloadRequest& done) {
            calls.push_back("second succeeded");
            secondPath = done.DestinationPath();
            EXPECT_TRUE(done.IsSuccessful());
            EXPECT_EQ(done.StatusCode(), AssetsRequestStatusCode::Success);
        },
        [&](IAssetFileDownloadRequest& failed) {
            calls.push_back("second failed: " + failed.Error());
        });
    EXPECT_TRUE(calls.empty());
    // Waits for two calls of either kind, so a failure ends the wait as well and shows up in the
    // comparison below.
    ASSERT_TRUE(PlayUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first succeeded", "second succeeded"}));
    EXPECT_EQ(firstPath, (persistent / "AssetBundles/car/hd.png").string());
    EXPECT_EQ(secondPath, firstPath);
    EXPECT_LE(lastProgress, 1.0f);
    EXPECT_EQ(Servers().Assets().RequestCount(), requests + 1);
    EXPECT_FALSE(service->IsDownloadingResource("car", "hd"));
}

TEST_F(AssetsServiceTest, AResourceWithVariantsNeedsADefaultVariantOrAName) {
    Start(Configuration());
    // Three separate refusals: no default variant to fall back on, a variant that is not
    // configured, and a resource that is not configured.
    EXPECT_THROW(service->LoadTexture("car"), Vantrel::ArgumentException);
    EXPECT_THROW(service->LoadTexture("car", "xl"), Vantrel::ArgumentException);
    EXPECT_THROW(service->LoadTexture("missing"), Vantrel::ArgumentException);
    // From here on "sd" is tried when no variant is named, so "car" alone resolves and the query
    // below answers instead of throwing.
    service->AddDefaultVariant("sd");
    EXPECT_FALSE(service->IsDownloadingResource("car"));
}

// The identifier is refused although it is configured. Joined to AssetBundles it would climb one
// folder up, so the files are looked for directly under the persistent folder.
TEST_F(AssetsServiceTest, IdentifiersThatLeaveTheCacheAreRefused) {
    Start(Configuration());
    EXPECT_THROW(service->LoadTexture("../escape"), Vantrel::ArgumentException);
    EXPECT_THROW(service->DownloadResource("../escape"), Vantrel::ArgumentException);
    EXPECT_FALSE(fs::exists(persistent / "escape"));
    EXPECT_FALSE(fs::exists(persistent / "escape.png"));
}

TEST_F(AssetsServiceTest, ATemporaryUrlIsCachedUnderItsHashedNameAndExpiresAfterTheRetention) {
    Start(Configuration());
    const std::string url = Servers().Tls().BaseUrl() + "/assets/promo/banner.png";
    std::shared_ptr<Vantrel::Assets::AssetMetadata> none;
    // The returned path carries no extension. The image adds ".png" and the description ".meta" to
    // this common base.
    const std::string base = AssetsUtility::GetTemporaryCachePathForUrl(url, none);
    ASSERT_TRUE(base.starts_with("Temp/banner_"));

    std::string destination;
    bool failed = false;
    service->DownloadTemporaryResource(
        url, 1, nullptr, [&](IAssetFileDownloadRequest& done) { destination = done.DestinationPath(); },
        [&](IAssetFileDownloadRequest&) { failed = true; });
    // Ends on failure too, so a refused download fails the next check without waiting for the time
    // limit.
    ASSERT_TRUE(PlayUntil([&] { return !destination.empty() || failed; }));
    EXPECT_EQ(destination, (persistent / (base + ".png")).string());
    EXPECT_TRUE(Cached(base + ".meta"));
    EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 1));
    // The version given at download is remembered: the file counts as current for 1 but not for 2.
    EXPECT_FALSE(service->IsTemporaryResourceUpToDate(url, 2));

    // Cached and up to date: answered before the call returns.
    std::vector<std::string> calls;
    // A cached answer still reports full progress before it succeeds, so callers see the same
    // sequence as after a real download.
    service->DownloadTemporaryResource(
        url, 1, [&](float progress) { calls.push_back("progress " + std::to_string(progress)); },
        [&](IAssetFileDownloadRequest& done) { calls.push_back(done.DestinationPath()); }, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 1.000000", destination}));

    Stop();
    // Set between Stop and Start, because the clean-up runs at start and goes by the last access.
    // 24 * 7 - 1 = 167 hours is one hour inside the configured retention of 7 days.
    SetLastAccess(persistent / (base + ".png"),
                  std::chrono::system_clock::now() - std::chrono::hours(24 * 7 - 1));
    Start(Configuration());
    EXPECT_TRUE(Cached(base + ".png")) << "within the retention";

    Stop();
    // 24 * 8 = 192 hours is a day past the retention, so the image and its description are both
    // removed.
    SetLastAccess(persistent / (base + ".png"),
                  std::chrono::system_clock::now() - std::chrono::hours(24 * 8));
    Start(Configuration());
    EXPECT_FALSE(Cached(base + ".png"));
    EXPECT_FALSE(Cached(base + ".meta"));
}

// Progress is reported even for a request that cannot be sent, and the failure carries status 0.
// Both callbacks run before the call returns, so no frames are played.
TEST_F(AssetsServiceTest, ATemporaryDownloadWithoutUrlFailsAtOnce) {
    Start(Configuration());
    std::vector<std::string> calls;
    service->DownloadTemporaryResource(
        "", 1, [&](float) { calls.push_back("progress"); }, nullptr,
        [&](IAssetFileDownloadRequest& failed) {
            calls.push_back(failed.Error() + " " + std::to_string(failed.StatusCode()));
        });
    EXPECT_EQ(calls, (std::vector<std::string>{"progress", "Request failed during processing. 0"}));
}

TEST_F(AssetsServiceTest, PlainHttpIsRefusedUnlessItsHostIsAllowed) {
    const std::string url = Servers().Plain().BaseUrl() + "/assets/promo/banner.png";
    // The refused round runs first and caches nothing. In the opposite order the file from the
    // allowed round could answer the second request.
    for (const bool allowed : {false, true}) {
        Start(Configuration(allowed ? R"("allowedHttpHosts": ["127.0.0.1"],)" : ""));
        // Starts below 0 because 0 is a status a failed request can carry; any value from 0 up
        // therefore means the failure callback has run.
        int status = -1;
        bool succeeded = false;
        service->DownloadTemporaryResource(
            url, 1, nullptr, [&](IAssetFileDownloadRequest&) { succeeded = true; },
            [&](IAssetFileDownloadRequest& failed) { status = failed.StatusCode(); });
        ASSERT_TRUE(PlayUntil([&] { return succeeded || status >= 0; }));
        EXPECT_EQ(succeeded, allowed);
        if (!allowed) {
            EXPECT_EQ(status, AssetsRequestStatusCode::BadWebRequest);
        }
        Stop();
    }
}

TEST_F(AssetsServiceTest, ADownloadThatDoesNotMatchItsDigestIsNotKept) {
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    const std::string good = Engine::Digest::ToHex(Engine::Digest::Sha256(bytes));
    // Has the 64 hex digits of a SHA-256 digest but does not match the image.
    const std::string bad(64, '0');
    Start(Configuration("", bad));
    auto refused = LoadAndWait("logo");
    EXPECT_FALSE(refused->IsSuccessful());
    EXPECT_FALSE(Cached("AssetBundles/logo"));
    EXPECT_FALSE(Cached("AssetBundles/logo.png"));
    EXPECT_FALSE(Cached("AssetBundles/logo.meta"));
    // The restart brings in the matching digest. The same bytes are then accepted, which shows
    // that the digest alone caused the refusal.
    Stop();
    Start(Configuration("", good));
    EXPECT_TRUE(LoadAndWait("logo")->IsSuccessful());
}

TEST_F(AssetsServiceTest, TheStartRemovesResourcesNoLongerConfigured) {
    // The old resource is laid out before the service starts, because the clean-up is part of
    // initialisation. The emptied folder is expected to go along with the file.
    fs::create_directories(persistent / "AssetBundles/retired");
    ASSERT_TRUE(Engine::Files::WriteText(persistent / "AssetBundles/retired/old", "x"));
    Vantrel::Assets::Cache::CreateFileMeta("AssetBundles/retired/old", 1, "", "");
    Vantrel::Testing::LogCapture capture(Vantrel::FilteredLogger::Severity::Info);
    Start(Configuration());
    EXPECT_FALSE(Cached("AssetBundles/retired"));
    EXPECT_TRUE(
        capture.Contains("Removed undefined assets resource from the cache: AssetBundles/retired/old"));
}

TEST_F(AssetsServiceTest, QuittingLetsGoOfADownloadUnderWayWithoutCallingItsCallbacks) {
    Start(Configuration());
    // Both callbacks hold a copy of this token. Once the local one is reset, the weak pointer
    // expires exactly when the service has released both callbacks, so their destruction can be
    // observed without calling them.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> held = token;
    int calls = 0;
    service->DownloadTemporaryResource(
        Servers().Tls().BaseUrl() + "/stalled/logo.png", 1, nullptr,
        [&calls, token](IAssetFileDownloadRequest&) { ++calls; },
        [&calls, token](IAssetFileDownloadRequest&) { ++calls; });
    token.reset();
    PlayFor(std::chrono::milliseconds(200));
    // Guards the check after quitting: had the callbacks been released already, an expired token
    // there would prove nothing.
    ASSERT_FALSE(held.expired()) << "the download is under way";
    ::Engine::Application::quitting();
    EXPECT_TRUE(held.expired());
    // Gives a late answer time to arrive, since a callback that ran after quitting would raise the
    // count.
    PlayFor(std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetsServiceTest, ACancelledTextureRequestFinishesOnce) {
    Start(Configuration());
    std::vector<int> finished;
    auto request =
        service->LoadTexture("stuck", [&](ITextureRequest& done) { finished.push_back(done.StatusCode()); });
    PlayFor(std::chrono::milliseconds(200));
    // The callback runs inside CancelDownload, so the result can be checked before another frame
    // is played.
    service->CancelDownload("stuck");
    EXPECT_EQ(finished, std::vector<int>{AssetsRequestStatusCode::ClientClosedRequest});
    EXPECT_EQ(request->Error(), "Client closed the request.");
    // The service lets go of the cancelled download only as frames are played. The extra time
    // after that shows that this end does not call the callback again.
    ASSERT_TRUE(PlayUntil([&] { return !service->IsDownloadingResource("stuck"); }));
    PlayFor(std::chrono::milliseconds(100));
    EXPECT_EQ(finished, std::vector<int>{AssetsRequestStatusCode::ClientClosedRequest});
    EXPECT_FALSE(Cached("AssetBundles/stuck"));

    Vantrel::Testing::LogCapture capture;
    auto fromCache = LoadAndWait("logo");
    // Cancelling a request that has already finished only logs a message, and the request keeps
    // its successful result.
    fromCache->CancelDownload();
    EXPECT_TRUE(capture.Contains("Cannot cancel request which is currently not downloading file."));
    EXPECT_TRUE(fromCache->IsSuccessful());
}

} // namespace
