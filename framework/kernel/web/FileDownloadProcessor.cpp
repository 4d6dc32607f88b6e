/*
 * Carries out download requests on the shared thread pool, each from its start to its outcome. A
 * request occupies its pool thread throughout, polling the client while progress notifications
 * from the network thread reset a shared timestamp. Silence beyond the client's timeout fails the
 * request; otherwise the client hands over the completion.
 */
#include "framework/kernel/web/FileDownloadProcessor.h"

#include "engine/core/ThreadPool.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/web/FileDownloadRequest.h"
#include "framework/kernel/web/FileDownloaderStatusCode.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace Vantrel::Web {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto PollInterval = std::chrono::milliseconds(10);

void Run(const std::shared_ptr<FileDownloadRequest>& request) {
    CoreWebClient& client = request->WebClient();
    // Seconds since the last progress notification, as nanoseconds so it can be reset from the network
    // thread.
    auto quietSince = std::make_shared<std::atomic<Clock::rep>>(Clock::now().time_since_epoch().count());
    client.DownloadFileAsync(request->FileUrl(), request->DestinationPath());
    const ::Engine::Event<int>::Handler stallHandler(
        [quietSince](int) { quietSince->store(Clock::now().time_since_epoch().count()); });
    client.DownloadProgressChanged.Add(stallHandler);

    // Whole seconds: 60000 gives 60, and 1500 gives 1.
    const auto limit = std::chrono::seconds(client.Timeout() / 1000);
    const auto quiet = [&] { return Clock::now() - Clock::time_point(Clock::duration(quietSince->load())); };
    // Only silence is limited, not the total time, so a slow download that keeps reporting
    // progress may run on.
    while (client.IsBusy() && quiet() <= limit) {
        std::this_thread::sleep_for(PollInterval);
    }
    client.DownloadProgressChanged.Remove(stallHandler);
    // Asked again because the transfer may have ended just as the limit passed; it then counts as
    // completed.
    if (client.IsBusy()) {
        // Given up: the cancellation that follows must not produce a second outcome.
        client.DetachCompletion();
        client.CancelAsync();
        request->FailRequest(
            std::string(*FileDownloaderStatusCode::GetMessage(FileDownloaderStatusCode::Timeout)),
            FileDownloaderStatusCode::Timeout);
        return;
    }
    client.RaiseCompletion();
}

} // namespace

void FileDownloadProcessor::CreateRequest(std::shared_ptr<FileDownloadRequest> request) {
    // Thrown to the caller directly, before anything is queued.
    if (!request) throw ArgumentException("Given data has to be object type of FileDownloadRequest.");
    ::Engine::ThreadPool::Shared().Enqueue([request = std::move(request)] {
        try {
            Run(request);
        } catch (const std::exception& error) {
            // Exceptions on the pool thread become a failed request, with this status whatever the
            // cause.
            request->FailRequest(std::string("Unhandled exception during file download.\n") + error.what() +
                                     " ",
                                 FileDownloaderStatusCode::FileSaveFailed);
        }
    });
}

} // namespace Vantrel::Web
