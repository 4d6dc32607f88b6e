/*
 * Runs downloads against a local test server and checks their events, status code, error text and
 * target file. A request raises Succeded or Failed and then Executed, so the tests play the main
 * loop until Executed has arrived before they look at the outcome. Several tests keep playing
 * afterwards to catch a second outcome. Refusals that need no transfer are checked directly after
 * StartDownload. The last table checks the mapping from HTTP status to outcome without any
 * network.
 */
#include "../KernelNetworkPeers.h"

#include "engine/io/Files.h"
#include "framework/kernel/web/FileDownloadRequest.h"
#include "framework/kernel/web/FileDownloaderStatusCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vantrel::Web::FileDownloaderStatusCode;
using Vantrel::Web::FileDownloadRequest;
namespace fs = std::filesystem;

// What a request reported, in order, on the main thread.
struct Outcomes {
    std::vector<std::string> events;
    std::vector<float> progress;
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    // Executed is the closing event, so by then Succeded or Failed has been recorded too.
    bool Ended() const { return Count("Executed") > 0; }
};

class FileDownloadRequestTest : public Vantrel::Testing::KernelNetworkTest {
protected:
    // Builds a request whose handlers write into the fixture's outcomes. A test that makes two
    // requests therefore shares one record between them and has to clear it in between.
    std::shared_ptr<FileDownloadRequest> Make(const std::string& path, int timeout = 0) {
        auto request = std::make_shared<FileDownloadRequest>(
            Servers().Tls().BaseUrl() + path, (persistent / "downloads" / "file.bin").string(), timeout);
        // The vectors have no lock, so events must arrive on the thread that runs the test and
        // reads them.
        request->SetDispatchEventsInMainThread(true);
        request->Succeded.Add([this] { outcomes.events.push_back("Succeded"); });
        request->Failed.Add([this] { outcomes.events.push_back("Failed"); });
        request->Executed.Add([this] { outcomes.events.push_back("Executed"); });
        request->DownloadProgressChangedTo.Add([this](float value) { outcomes.progress.push_back(value); });
        return request;
    }

    Outcomes outcomes;
};

TEST_F(FileDownloadRequestTest, CompletesWithItsFileStatusAndProgress) {
    auto request = Make("/download?bytes=300000");
    request->StartDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"Succeded", "Executed"}));
    EXPECT_TRUE(request->Completed());
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::Success);
    EXPECT_FALSE(request->Error().has_value());
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    ASSERT_FALSE(outcomes.progress.empty());
    // Equal neighbours pass as well; progress just may not go backwards.
    EXPECT_TRUE(std::is_sorted(outcomes.progress.begin(), outcomes.progress.end()));
    const auto bytes = Engine::Files::ReadBytes(request->DestinationPath());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 300000u);
    // Samples every 4999th byte, 61 in all, the last at index 299940. That shows misplaced or
    // missing blocks without comparing the whole file.
    for (std::size_t i = 0; i < bytes->size(); i += 4999)
        ASSERT_EQ((*bytes)[i], Servers::DownloadPatternByte(i)) << i;
}

struct StatusCase {
    std::string path;
    int code;
};
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.path;
}

class FileDownloadStatus : public FileDownloadRequestTest,
                           public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FileDownloadStatus, MapsTheServersAnswerToOneFailure) {
    auto request = Make(GetParam().path);
    request->StartDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    // Gives a late second event time to arrive. Without this pause the exact comparison below
    // could pass too early.
    PlayFor(std::chrono::milliseconds(100));
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"Failed", "Executed"}));
    EXPECT_EQ(request->StatusCode(), GetParam().code);
    EXPECT_TRUE(request->Error().has_value());
    // A failed download must not leave an error page or a partial body at its destination.
    EXPECT_FALSE(fs::exists(request->DestinationPath()));
}

// A 302 is a failure like a 404, not a success.
INSTANTIATE_TEST_SUITE_P(
    , FileDownloadStatus,
    ::testing::Values(StatusCase{"/status/404", FileDownloaderStatusCode::BadWebRequest},
                      StatusCase{"/failing/503/x.png", FileDownloaderStatusCode::ServerError},
                      StatusCase{"/status/302", FileDownloaderStatusCode::BadWebRequest}));

TEST_F(FileDownloadRequestTest, ATransportErrorWithoutAResponseIsABadRequest) {
    // Built directly because Make puts the test server's address in front of the path. With no
    // server answer there is no HTTP status to map, yet the code is the same as for a 404.
    auto request =
        std::make_shared<FileDownloadRequest>("https://127.0.0.1:1/none", (persistent / "x.bin").string());
    request->SetDispatchEventsInMainThread(true);
    request->Executed.Add([this] { outcomes.events.push_back("Executed"); });
    request->StartDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::BadWebRequest);
}

TEST_F(FileDownloadRequestTest, AStalledBodyTimesOutOnceWithNoSecondOutcome) {
    auto request = Make("/stall", 1000);
    request->StartDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::Timeout);
    // Error is optional, and an empty optional never equals a string, so this also proves that an
    // error was set.
    EXPECT_EQ(request->Error(), "Request timed out.");
    PlayFor(std::chrono::milliseconds(2500)); // past the transfer's own limit
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"Failed", "Executed"}));
    EXPECT_FALSE(fs::exists(request->DestinationPath()));
}

TEST_F(FileDownloadRequestTest, CancellingFailsOnce) {
    auto request = Make("/stall");
    request->StartDownload();
    // Lets the transfer start before the cancel, so that a running request is stopped and not one
    // still waiting to begin.
    PlayFor(std::chrono::milliseconds(200));
    request->CancelDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    PlayFor(std::chrono::milliseconds(200));
    EXPECT_EQ(outcomes.events, (std::vector<std::string>{"Failed", "Executed"}));
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::WebRequestCanceled);
    EXPECT_EQ(request->Error(), "Request has been cancelled.");
}

TEST_F(FileDownloadRequestTest, AnExistingTargetFailsAtOnceUnlessOverwriteIsAllowed) {
    auto request = Make("/download?bytes=10");
    // WriteText is given a path in a subfolder, so the folder is created first.
    fs::create_directories(fs::path(request->DestinationPath()).parent_path());
    ASSERT_TRUE(Engine::Files::WriteText(request->DestinationPath(), "kept"));
    // With main-thread dispatch off, the handlers run inside StartDownload. The events can then be
    // checked without playing any frames.
    request->SetDispatchEventsInMainThread(false);
    request->StartDownload();
    EXPECT_EQ(outcomes.events,
              (std::vector<std::string>{"Failed", "Executed"})); // before StartDownload returned
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::FileAlreadyExist);
    EXPECT_EQ(request->Error(),
              "Destination target file (" + request->DestinationPath() +
                  ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.");
    EXPECT_EQ(Engine::Files::ReadText(request->DestinationPath()), "kept");

    // The second request reports into the same record, and the old Executed would end the wait
    // below immediately.
    outcomes = {};
    auto overwrite = Make("/download?bytes=10");
    overwrite->SetOverwriteIfExists(true);
    overwrite->StartDownload();
    ASSERT_TRUE(PlayUntil([&] { return outcomes.Ended(); }));
    EXPECT_EQ(overwrite->StatusCode(), FileDownloaderStatusCode::Success);
    // The old content was four bytes long, so a size of 10 shows that the file was replaced.
    EXPECT_EQ(Engine::Files::ReadBytes(overwrite->DestinationPath())->size(), 10u);
}

TEST_F(FileDownloadRequestTest, ARelativeDestinationMayNotLeaveItsDirectory) {
    auto request =
        std::make_shared<FileDownloadRequest>(Servers().Tls().BaseUrl() + "/ok", "../outside.bin",
                                              Vantrel::Utility::TargetDirectory::PersistentDataPath);
    // There is no wait here, so the path has to be refused within the call. Completed is true for
    // a failure too: it marks the end, not success.
    request->StartDownload();
    EXPECT_TRUE(request->Completed());
    EXPECT_EQ(request->StatusCode(), FileDownloaderStatusCode::FileSaveFailed);
    // This is where the relative path would lead if it were simply joined to the data directory.
    EXPECT_FALSE(fs::exists(persistent.parent_path() / "outside.bin"));
}

struct HttpStatusCase {
    long http;
    int code;
};
void PrintTo(const HttpStatusCase& c, std::ostream* out) {
    *out << c.http;
}
class AnalyzeHttpStatus : public ::testing::TestWithParam<HttpStatusCase> {};
TEST_P(AnalyzeHttpStatus, GivesTheDownloadOutcome) {
    EXPECT_EQ(FileDownloaderStatusCode::AnalyzeHttpStatusCode(GetParam().http), GetParam().code);
}
// Both edges of the ranges are covered: 200 to 299 gives 0, 500 to 599 gives 500, and the values
// outside them give 400, including 199 and 600.
INSTANTIATE_TEST_SUITE_P(, AnalyzeHttpStatus,
                         ::testing::Values(HttpStatusCase{199, 400}, HttpStatusCase{200, 0},
                                           HttpStatusCase{299, 0}, HttpStatusCase{300, 400},
                                           HttpStatusCase{499, 400}, HttpStatusCase{500, 500},
                                           HttpStatusCase{599, 500}, HttpStatusCase{600, 400}));

} // namespace
