/*
 * Runs HTTP requests through libcurl, with one background thread driving every transfer on a
 * shared multi handle. Sending wraps the request in a Transfer, pairs it with an operation state
 * and queues it under a mutex; the network thread configures it, receives data through curl's
 * callbacks and ends it on completion, failure, abort or stall. Each outcome is published once
 * into the operation state, which wakes waiting threads, and the optional callback is posted to
 * the main-thread queue. The Transfer passes from the queue to the network thread, while the state
 * is shared with the caller and can outlive it.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/NamedThread.h"
#include "engine/net/Network.h"

namespace Engine {
namespace {

constexpr long MaxRedirects = 10;
// Used only with extra CA files, when curl does not report a default bundle of its own.
constexpr const char* FallbackCaBundle = "/etc/ssl/certs/ca-certificates.crt";

std::mutex gSettingsMutex;
// Guarded by gSettingsMutex. It is read while a request is being set up, so a change does not
// reach transfers already running.
std::string gExtraCaFile;

// Returns a view into the caller's text, so it must not outlive that text. Line ends are stripped
// at the back only.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file is not an error: the stream insertion then sets the fail bit on content, not
    // on in, and the result is an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

// Reduces curl's codes to the few kinds callers can act on. Write errors fall to Other; Finish
// looks at the transfer's own failure notes before it asks here.
HttpError Classify(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::Resolve;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return HttpError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpError::Aborted;
    default:
        return HttpError::Other;
    }
}

// The name stays next to the target, so the later rename does not cross file systems, and the
// random part keeps parallel downloads to one target apart.
std::string TemporaryPathFor(const std::string& target) {
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".part-%08x%08x", random(), random());
    return target + suffix;
}

// One exchange while the network thread owns it.
struct Transfer {
    // curl keeps pointers into this object (body, error buffer, callback data), so it must stay at
    // one address until the easy handle is gone. That is why it is passed around by unique_ptr.
    HttpRequest request;
    std::shared_ptr<Detail::HttpOperationState> state;
    HttpClient::Callback callback;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Handed to curl without a copy, so it must not change or go away while the handle lives.
    std::string caBundle;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    HttpResponse response;
    // Status from the latest status line, 0 before the first; it decides whether the body goes to
    // the file or to memory.
    long status = 0;
    // Body bytes accepted so far, counted after decompression when that is on.
    std::int64_t received = 0;
    float progress = 0.0f;
    bool bodyTooLarge = false;
    // When set, Finish reports this text in place of curl's general error.
    std::string writeFailure;

    std::FILE* file = nullptr;
    // Non-empty exactly while there may be a temporary file to delete.
    std::string temporaryPath;
    std::chrono::steady_clock::time_point lastActivity; // of the last header line or body bytes

    ~Transfer() {
        DiscardFile();
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // When the stall limit runs out, if there is one.
    std::optional<std::chrono::steady_clock::time_point> StallDeadline() const {
        // Zero or a negative limit turns stall detection off for this request.
        if (request.stallTimeoutSeconds <= 0) return std::nullopt;
        return lastActivity + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(request.stallTimeoutSeconds));
    }

    // Only successful answers go to the file. With a download path set, the page sent with a 404
    // still ends up in the response body.
    bool WritesToFile() const { return !request.downloadPath.empty() && status >= 200 && status < 300; }

    // The most bytes this body may have; 0 for no cap.
    std::int64_t BodyCap() const {
        if (WritesToFile()) return request.maxBodyBytes;
        // Bodies held in memory are always capped, even if the caller set no limit. With
        // maxBodyBytes 1000 and a memory limit of 500 the cap is 500; with maxBodyBytes 0 it is
        // the memory limit alone.
        const std::int64_t memory = request.maxMemoryBodyBytes > 0 ? request.maxMemoryBodyBytes
                                                                   : HttpRequest::DefaultMaxMemoryBodyBytes;
        return request.maxBodyBytes > 0 ? std::min(request.maxBodyBytes, memory) : memory;
    }

    void DiscardFile() {
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        if (!temporaryPath.empty()) {
            // This overload reports a failed removal through the error code, so clean-up from the
            // destructor does not throw over a file that is already gone.
            std::error_code ignored;
            std::filesystem::remove(temporaryPath, ignored);
            temporaryPath.clear();
        }
    }

    bool OpenFile() {
        temporaryPath = TemporaryPathFor(request.downloadPath);
        // The x flag makes the open fail if the name already exists, so a file belonging to
        // someone else is not overwritten.
        file = std::fopen(temporaryPath.c_str(), "wbx");
        if (!file) {
            writeFailure = "Cannot create " + temporaryPath + ": " + std::strerror(errno);
            // The file was not created here, so DiscardFile must not delete whatever has that
            // name.
            temporaryPath.clear();
            return false;
        }
        return true;
    }

    void ReportProgress(float fraction) {
        // Both the body callback and the transfer-info callback report here. Dropping values that
        // do not rise keeps progress from going backwards and avoids repeated calls.
        if (fraction <= progress) return;
        progress = fraction;
        state->progress.store(fraction, std::memory_order_relaxed);
        // Runs on the network thread, in the middle of a curl callback: slow work here holds up
        // every other transfer.
        if (request.onProgress) request.onProgress(fraction);
    }
};

// What a curl callback met that it cannot hand on: nothing may be thrown through curl's C frames, so
// the failure ends that transfer alone.
std::string CallbackFailure(std::string_view where) {
    // Rethrows the exception being handled in order to sort it by type, so it may be called only
    // from inside a catch block; elsewhere the bare throw would terminate the program.
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return "Out of memory while " + std::string(where);
    } catch (const std::exception& error) {
        return "Failed while " + std::string(where) + ": " + error.what();
    } catch (...) {
        return "Failed while " + std::string(where);
    }
}

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    try {
        // Headers count as activity too, so a server that sends them slowly does not trip the
        // stall limit.
        transfer.lastActivity = std::chrono::steady_clock::now();
        std::string_view line = Trim(std::string_view(data, length));
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim 1xx): only the last one counts.
            transfer.response.headers.Clear();
            std::size_t space = line.find(' ');
            // "HTTP/1.1 404 Not Found" gives 404. A line without a space gives 0, which is no
            // success status, so the body would stay in memory.
            transfer.status =
                space == std::string_view::npos ? 0 : std::strtol(line.data() + space + 1, nullptr, 10);
        } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            transfer.response.headers.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
    } catch (...) {
        transfer.writeFailure = CallbackFailure("reading the response headers");
        return 0; // fails the transfer
    }
    return length;
}

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    transfer.lastActivity = std::chrono::steady_clock::now();
    // Asked anew for each block because the cap depends on the status, which is known only once
    // the headers are in.
    const std::int64_t cap = transfer.BodyCap();
    // Checked before anything is stored: with a cap of 100 and 90 bytes received, a block of 20 is
    // refused whole. A body of exactly 100 bytes passes.
    if (cap > 0 && transfer.received + static_cast<std::int64_t>(length) > cap) {
        transfer.bodyTooLarge = true;
        return 0; // fails the transfer with a write error
    }
    try {
        if (transfer.WritesToFile()) {
            // The file is created with the first block. A successful answer without a body never
            // gets here, so Finish creates it in that case.
            if (!transfer.file && !transfer.OpenFile()) return 0;
            if (std::fwrite(data, 1, length, transfer.file) != length) {
                transfer.writeFailure =
                    "Cannot write " + transfer.temporaryPath + ": " + std::strerror(errno);
                return 0;
            }
        } else {
            transfer.response.body.insert(transfer.response.body.end(), data, data + length);
        }
        transfer.received += static_cast<std::int64_t>(length);
        // Decoded bytes do not compare with the encoded length; such bodies report through the
        // transfer-info callback only.
        curl_off_t expected = -1;
        if (!transfer.request.automaticDecompression &&
            curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK &&
            expected > 0) {
            transfer.ReportProgress(std::min(1.0f, static_cast<float>(static_cast<double>(transfer.received) /
                                                                      static_cast<double>(expected))));
        }
    } catch (...) {
        transfer.writeFailure = CallbackFailure("receiving the response body");
        return 0; // fails the transfer with a write error
    }
    return length;
}

int OnTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                   curl_off_t) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    try {
        // The total is 0 while the size is unknown, and no fraction can be given then.
        if (downloadTotal > 0 && downloadNow > 0) {
            transfer.ReportProgress(std::min(1.0f, static_cast<float>(static_cast<double>(downloadNow) /
                                                                      static_cast<double>(downloadTotal))));
        }
    } catch (...) {
        // Recording the text matters: curl reports this ending as aborted by callback, which would
        // otherwise look like an abort by the caller.
        transfer.writeFailure = CallbackFailure("reporting progress");
        return 1; // aborts the transfer
    }
    return 0;
}

// The host part of `url`, when it parses.
std::optional<std::string> UrlHost(const std::string& url) {
    // The custom deleter frees the parsed URL on each of the early returns below.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return std::nullopt;
    std::string result(host);
    curl_free(host);
    return result;
}

struct SetupError {
    HttpError error;
    std::string message;
};

std::optional<SetupError> AddHeader(Transfer& transfer, std::string_view name, std::string_view value) {
    // An invalid header fails the whole request instead of being dropped quietly. The message
    // names the field but leaves out its value.
    if (!HttpHeaders::IsValidName(name) || !HttpHeaders::IsValidValue(value)) {
        return SetupError{HttpError::Other, "Invalid request header '" + std::string(name) + "'"};
    }
    // "Name;" is how curl is told to send a field with an empty value; "Name:" would remove it.
    std::string line = std::string(name) + (value.empty() ? ";" : ": " + std::string(value));
    // curl copies the line and returns null if it runs out of memory, leaving the old list valid.
    // Storing the result only on success keeps that list reachable for the destructor.
    curl_slist* next = curl_slist_append(transfer.headerList, line.c_str());
    if (!next) return SetupError{HttpError::Other, "Out of memory"};
    transfer.headerList = next;
    return std::nullopt;
}

std::optional<SetupError> SuppressHeader(Transfer& transfer, std::string_view name) {
    // A name followed by a bare colon tells curl to leave out the header it would add by itself.
    std::string line = std::string(name) + ":";
    curl_slist* next = curl_slist_append(transfer.headerList, line.c_str());
    if (!next) return SetupError{HttpError::Other, "Out of memory"};
    transfer.headerList = next;
    return std::nullopt;
}

// Prepares the easy handle but does not start it. On an early error return the handle and header
// list stay with the transfer, whose destructor frees them.
std::optional<SetupError> Configure(Transfer& transfer) {
    HttpRequest& request = transfer.request;
    if (request.url.empty()) return SetupError{HttpError::Other, "No URL given"};
    transfer.easy = curl_easy_init();
    if (!transfer.easy) return SetupError{HttpError::Other, "Cannot create a transfer"};
    CURL* easy = transfer.easy;

    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // Keeps curl from using signals for timeouts, which does not work in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer ended while its name is still being resolved does not wait for the resolver thread:
    // an abandoned upload at quit would otherwise hold the exit for as long as the lookup takes.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    if (curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) != CURLE_OK) {
        return SetupError{HttpError::Other, "Invalid URL"};
    }
    // Names that cannot resolve fail here without a lookup, with the same error kind a failed
    // lookup would give.
    if (std::optional<std::string> host = UrlHost(request.url); host && Network::IsNeverResolvingName(*host)) {
        return SetupError{HttpError::Resolve, "Could not resolve host: " + *host};
    }
    // Only the web: a URL from outside must not read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

    const bool hasBody = !request.body.empty();
    const char* bodyData = hasBody ? reinterpret_cast<const char*>(request.body.data()) : "";
    // Post and Put send a body even when it is empty, with length 0. Other methods send one only
    // if the caller supplied bytes.
    const bool sendsBody = hasBody || request.method == HttpMethod::Post || request.method == HttpMethod::Put;
    switch (request.method) {
    case HttpMethod::Head:
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Get:
        if (!sendsBody) curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    default:
        break;
    }
    if (sendsBody && request.method != HttpMethod::Head) {
        // The explicit size lets the body contain zero bytes. curl does not copy the data, so
        // request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, bodyData);
    }
    // Setting post fields turns the exchange into a POST, so other methods have to put their own
    // name back: a Get with a body passes here and is sent as GET. Head is left to the no-body
    // option above.
    if (request.method != HttpMethod::Post && request.method != HttpMethod::Head &&
        !(request.method == HttpMethod::Get && !sendsBody)) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, HttpMethodName(request.method).data());
    }

    bool hasExpect = false;
    bool hasContentType = !request.contentType.empty();
    for (const auto& [name, value] : request.headers) {
        // The length always follows the body actually sent.
        if (HttpHeaders::NameEquals(name, "Content-Length")) continue;
        if (HttpHeaders::NameEquals(name, "Content-Type")) {
            // The contentType field wins over a header of the same name, so the type is not sent
            // twice.
            if (!request.contentType.empty()) continue;
            hasContentType = true;
        }
        if (HttpHeaders::NameEquals(name, "Expect")) hasExpect = true;
        if (auto error = AddHeader(transfer, name, value)) return error;
    }
    if (!request.contentType.empty()) {
        if (auto error = AddHeader(transfer, "Content-Type", request.contentType)) return error;
    } else if (sendsBody && !hasContentType) {
        // No made-up form type for a body whose type the caller did not give.
        if (auto error = SuppressHeader(transfer, "Content-Type")) return error;
    }
    if (!hasExpect) {
        // No 100-continue round trip before larger bodies.
        if (auto error = SuppressHeader(transfer, "Expect")) return error;
    }
    // curl keeps the pointer, not a copy, so the list is freed only in the Transfer destructor.
    if (transfer.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (request.automaticDecompression) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    if (request.timeoutSeconds > 0) {
        // Rounded up because curl reads 0 as "no limit": 0.0004 s is 0.4 ms and becomes 1, not 0.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0)));
    }
    if (request.connectTimeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::ceil(request.connectTimeoutSeconds * 1000.0)));
    }
    // The stall limit is watched by the transfer loop: curl's low-speed check averages over several
    // seconds and would fire late.

    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name. Extra CA files add trusted
    // issuers but leave both checks on.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::vector<std::string> extraCaFiles;
    if (std::string global = HttpClient::ExtraCaFile(); !global.empty()) extraCaFiles.push_back(global);
    if (!request.extraCaFile.empty()) extraCaFiles.push_back(request.extraCaFile);
    if (!extraCaFiles.empty()) {
        // An in-memory bundle replaces curl's default file, so it carries the system authorities too.
        // It also keeps connections and TLS sessions made under this trust apart from the others.
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        std::string systemBundle = info && info->cainfo ? info->cainfo : FallbackCaBundle;
        // An unreadable system bundle is tolerated and leaves only the extra authorities. An
        // unreadable extra file fails the request, because the caller asked for it by name.
        if (auto system = ReadWholeFile(systemBundle)) transfer.caBundle = std::move(*system);
        for (const std::string& path : extraCaFiles) {
            auto extra = ReadWholeFile(path);
            if (!extra) return SetupError{HttpError::Tls, "Cannot read the CA file " + path};
            // A file may lack a final newline; without this one its last line would run into the
            // first line of the next certificate.
            transfer.caBundle += "\n";
            transfer.caBundle += *extra;
        }
        curl_blob blob{transfer.caBundle.data(), transfer.caBundle.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // curl calls the transfer-info callback only when this option is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    return std::nullopt;
}

// Set once the loop below has been destroyed at exit. A worker thread may still send a request
// after that (the shared thread pool is joined later); it ends at once instead of waiting forever.
constinit std::atomic<bool> gTransferLoopGone{false};

// Runs every exchange of the process on one thread with a curl multi handle.
class TransferLoop {
public:
    // Created by the first request, with the language making sure that simultaneous first calls
    // build only one loop, and destroyed at program exit.
    static TransferLoop& Shared() {
        static TransferLoop loop;
        return loop;
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        // Tested before any member is touched, because after exit clean-up the mutex and the queue
        // no longer exist. No callback is dispatched on this path.
        if (gTransferLoopGone.load(std::memory_order_acquire)) {
            Complete(*transfer, Failure(HttpError::Aborted, "The network thread has stopped"), false);
            return;
        }
        {
            std::lock_guard lock(_mutex);
            // The reason is tested and the request queued under one lock. A request therefore
            // either lands in the queue before the stopping thread empties it, or sees the reason
            // and is ended below; it cannot fall between the two.
            if (_stopReason.empty()) {
                _incoming.push_back(std::move(transfer));
                transfer = nullptr;
            }
        }
        if (transfer) {
            // The network thread has stopped: nothing would ever run this request.
            Complete(*transfer, Failure(HttpError::Other, StopReason()), true);
            return;
        }
        // The network thread may be sleeping in its poll for up to a second; the wake-up makes it
        // pick up the request at once.
        Wake();
    }

    void Wake() {
        if (!gTransferLoopGone.load(std::memory_order_acquire)) curl_multi_wakeup(_multi);
    }

private:
    TransferLoop() {
        // Made first, so the queue outlives this loop at exit.
        MainThreadQueue::Instance();
        // Must come before the first handle is made. It runs once, since the loop is built only
        // once.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // Started last, because Run uses the multi handle straight away.
        _thread = NamedThread("Net.Http", [this] { Run(); });
    }

    ~TransferLoop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            // From here on a request that arrives is ended by Submit itself.
            _stopReason = "The network thread has stopped";
        }
        Wake();
        // Once the thread has ended, _active and _incoming can be read from here without the lock.
        _thread.Join();
        // Nothing runs the main-thread queue any more: end what is left without callbacks.
        for (auto& transfer : _active) {
            // Detached by hand because the Transfer destructors run only after this body, when the
            // multi handle has already been cleaned up.
            curl_multi_remove_handle(_multi, transfer->easy);
            Complete(*transfer, Failure(HttpError::Aborted, "The network thread has stopped"), false);
        }
        for (auto& transfer : _incoming) {
            Complete(*transfer, Failure(HttpError::Aborted, "The network thread has stopped"), false);
        }
        curl_multi_cleanup(_multi);
        gTransferLoopGone.store(true, std::memory_order_release);
    }

    static HttpResponse Failure(HttpError error, std::string message) {
        HttpResponse response;
        response.error = error;
        response.errorMessage = std::move(message);
        return response;
    }

    std::string StopReason() {
        std::lock_guard lock(_mutex);
        return _stopReason;
    }

    // The thread ends only when the loop is destroyed. Should the loop itself fail, every request in
    // flight, waiting or sent later fails at once instead of hanging.
    void Run() {
        std::string reason;
        try {
            Loop();
            return;
        } catch (const std::exception& error) {
            reason = std::string("The network thread has stopped: ") + error.what();
        } catch (...) {
            reason = "The network thread has stopped";
        }
        std::vector<std::unique_ptr<Transfer>> incoming;
        {
            std::lock_guard lock(_mutex);
            // Publishing the reason and taking the queue happen in one locked step, so requests
            // arriving later are ended by Submit.
            _stopReason = reason;
            incoming.swap(_incoming);
        }
        for (auto& transfer : _active) {
            curl_multi_remove_handle(_multi, transfer->easy);
            transfer->DiscardFile();
            // Dispatches callbacks, unlike the destructor: the program is still running here and
            // callers expect an answer.
            Complete(*transfer, Failure(HttpError::Other, reason), true);
        }
        _active.clear();
        for (auto& transfer : incoming)
            Complete(*transfer, Failure(HttpError::Other, reason), true);
    }

    void Loop() {
        std::vector<std::unique_ptr<Transfer>> incoming;
        for (;;) {
            {
                std::lock_guard lock(_mutex);
                if (_stopping) return;
                // Swapping with an empty vector keeps the lock short, and the slow set-up work is
                // done without it.
                incoming.swap(_incoming);
            }
            for (auto& transfer : incoming) {
                // A request that cannot be set up fails alone.
                try {
                    Begin(transfer);
                } catch (...) {
                    if (transfer) {
                        // Begin can throw after the handle was added to the multi handle, when
                        // storing the transfer fails, so it is detached before the Transfer is
                        // destroyed.
                        if (transfer->easy) curl_multi_remove_handle(_multi, transfer->easy);
                        Complete(*transfer,
                                 Failure(HttpError::Other, CallbackFailure("starting the request")), true);
                    }
                }
            }
            incoming.clear();

            for (auto it = _active.begin(); it != _active.end();) {
                // Looked at once per round: an abort takes effect when the loop is next woken, or
                // after about a second at the latest if the round itself does not block.
                if ((*it)->state->abortRequested) {
                    curl_multi_remove_handle(_multi, (*it)->easy);
                    (*it)->DiscardFile();
                    Complete(**it, Failure(HttpError::Aborted, "The request was aborted"), true);
                    it = _active.erase(it);
                } else {
                    ++it;
                }
            }

            int running = 0;
            // Moves every transfer as far as it can go without waiting. The header, body and
            // progress callbacks run inside this call, on this thread.
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(_active.begin(), _active.end(),
                                       [&](const auto& t) { return t->easy == message->easy_handle; });
                if (it == _active.end()) continue;
                // Copied before the handle is removed, because the message does not stay valid
                // after that.
                CURLcode code = message->data.result;
                curl_multi_remove_handle(_multi, (*it)->easy);
                try {
                    Finish(**it, code);
                } catch (...) {
                    (*it)->DiscardFile();
                    Complete(**it, Failure(HttpError::Other, CallbackFailure("ending the request")), true);
                }
                _active.erase(it);
            }
            // EndStalled runs after the data of this round was taken in, so fresh bytes count, and
            // its result limits how long the poll may sleep.
            curl_multi_poll(_multi, nullptr, 0, EndStalled(), nullptr);
        }
    }

    // Ends the transfers that went quiet for longer than their stall limit; returns how long the loop may
    // wait before the next limit runs out (at most a second).
    int EndStalled() {
        auto now = std::chrono::steady_clock::now();
        auto wait = std::chrono::milliseconds(1000);
        for (auto it = _active.begin(); it != _active.end();) {
            std::optional<std::chrono::steady_clock::time_point> deadline = (*it)->StallDeadline();
            if (deadline && *deadline <= now) {
                curl_multi_remove_handle(_multi, (*it)->easy);
                (*it)->DiscardFile();
                char message[64];
                std::snprintf(message, sizeof message, "No data received for %g s",
                              (*it)->request.stallTimeoutSeconds);
                HttpResponse response = Failure(HttpError::Timeout, message);
                // Keeps the status if headers had already arrived, so the caller can tell a silent
                // server from one that stopped halfway; otherwise it is 0.
                response.statusCode = (*it)->status;
                Complete(**it, std::move(response), true);
                it = _active.erase(it);
                continue;
            }
            if (deadline) {
                // Rounded up so that a remainder below a millisecond waits 1 ms instead of
                // spinning with 0. With 250 ms left on one transfer and 3 s on another, the wait
                // is 250.
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
            }
            ++it;
        }
        return static_cast<int>(wait.count());
    }

    // Takes the transfer over when it starts; it stays with the caller when this throws.
    void Begin(std::unique_ptr<Transfer>& transfer) {
        // An abort that arrives while the request is still queued ends it before a connection is
        // made.
        if (transfer->state->abortRequested) {
            Complete(*transfer, Failure(HttpError::Aborted, "The request was aborted"), true);
            return;
        }
        if (auto error = Configure(*transfer)) {
            Complete(*transfer, Failure(error->error, std::move(error->message)), true);
            return;
        }
        // The stall clock starts when the transfer does, so time in the queue is not counted but
        // time spent connecting is. Without this line the limit would be measured from the clock's
        // epoch.
        transfer->lastActivity = std::chrono::steady_clock::now();
        if (curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
            Complete(*transfer, Failure(HttpError::Other, "Cannot start the transfer"), true);
            return;
        }
        // Ownership moves only in this last step. After the early returns above the caller still
        // holds the transfer and destroys it.
        _active.push_back(std::move(transfer));
    }

    void Finish(Transfer& transfer, CURLcode code) {
        HttpResponse& response = transfer.response;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = status;
        if (code == CURLE_OK && transfer.WritesToFile()) {
            // A successful answer with an empty body still has to produce a file, so one is
            // created here.
            if (!transfer.file && !transfer.OpenFile()) {
                code = CURLE_WRITE_ERROR;
            } else if (std::fclose(transfer.file) != 0) {
                // The stream is gone even when closing reports an error, so the pointer is cleared
                // to prevent a second close. Such an error can be the first sign that buffered
                // data did not reach the disk.
                transfer.file = nullptr;
                transfer.writeFailure =
                    "Cannot write " + transfer.temporaryPath + ": " + std::strerror(errno);
                code = CURLE_WRITE_ERROR;
            } else {
                transfer.file = nullptr;
                std::error_code error;
                // Only a complete download gets the final name; until now the target path has not
                // been touched.
                std::filesystem::rename(transfer.temporaryPath, transfer.request.downloadPath, error);
                if (error) {
                    transfer.writeFailure = "Cannot move the download to " + transfer.request.downloadPath +
                                            ": " + error.message();
                    code = CURLE_WRITE_ERROR;
                } else {
                    // The temporary name no longer exists, so the destructor has nothing left to
                    // delete.
                    transfer.temporaryPath.clear();
                }
            }
        }
        if (code != CURLE_OK) {
            transfer.DiscardFile();
            // A partial body is not handed out, though the status and headers received so far stay
            // in the response.
            response.body.clear();
            // The transfer's own reasons come first, because curl knows a refused block only as a
            // write error and could not say why it was refused.
            if (transfer.bodyTooLarge) {
                response.error = HttpError::Other;
                response.errorMessage =
                    "The response body is larger than " + std::to_string(transfer.BodyCap()) + " bytes";
            } else if (!transfer.writeFailure.empty()) {
                response.error = HttpError::Other;
                response.errorMessage = transfer.writeFailure;
            } else {
                // The error buffer holds the more detailed text but can be empty; the general
                // description for the code then takes its place.
                response.error = Classify(code);
                response.errorMessage =
                    transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
            }
        }
        Complete(transfer, std::move(response), true);
    }

    static void Complete(Transfer& transfer, HttpResponse response, bool dispatch) noexcept {
        auto& state = *transfer.state;
        {
            std::lock_guard lock(state.mutex);
            state.response = std::move(response);
            // Progress ends at 1 for failures as well, so it says that the operation is over, not
            // that it succeeded.
            state.progress.store(1.0f, std::memory_order_relaxed);
            state.done = true;
            // Set after the response is stored, with release order: a thread that reads the flag
            // with acquire order also sees the finished response without taking the mutex.
            state.doneFlag.store(true, std::memory_order_release);
        }
        state.finished.notify_all();
        // Without dispatch only waiting threads learn of the outcome, which suits program exit,
        // when the main-thread queue is no longer run.
        if (dispatch && transfer.callback) {
            try {
                // The closure holds the shared state, so the response is still there when the
                // callback runs, long after the Transfer may have been destroyed.
                MainThreadQueue::Instance().Post([callback = std::move(transfer.callback),
                                                  shared = transfer.state] { callback(shared->response); });
            } catch (...) {
                // Out of memory for the callback: the outcome stays readable through the operation.
            }
        }
    }

    CURLM* _multi = nullptr;
    NamedThread _thread;
    std::mutex _mutex;
    bool _stopping = false;                           // guarded by _mutex
    std::string _stopReason;                          // guarded by _mutex; set once the loop has failed
    std::vector<std::unique_ptr<Transfer>> _incoming; // guarded by _mutex
    std::vector<std::unique_ptr<Transfer>> _active;   // network thread only
};

std::shared_ptr<Detail::HttpOperationState> Start(HttpRequest request, HttpClient::Callback callback) {
    auto state = std::make_shared<Detail::HttpOperationState>();
    TransferLoop& loop = TransferLoop::Shared();
    // Set before Submit, while no other thread can see the state. The loop is a static object, and
    // Wake checks the global flag before it uses a member.
    state->wakeNetworkThread = [&loop] { loop.Wake(); };
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->state = state;
    transfer->callback = std::move(callback);
    // May finish the request on the spot if the network thread has stopped; the returned state is
    // then already done.
    loop.Submit(std::move(transfer));
    return state;
}

} // namespace

HttpOperation HttpClient::Send(HttpRequest request, Callback callback) {
    // Returns without waiting for the network; the returned operation shares its state with the
    // running transfer.
    return HttpOperation(Start(std::move(request), std::move(callback)));
}

HttpResponse HttpClient::SendSync(HttpRequest request) {
    // With no callback nothing depends on the main-thread queue, so blocking the main thread here
    // does not deadlock. Calling this from onProgress would, as that runs on the thread that has
    // to finish the request.
    auto state = Start(std::move(request), {});
    std::unique_lock lock(state->mutex);
    // The predicate also covers a request that finished before the wait began, and spurious
    // wake-ups.
    state->finished.wait(lock, [&] { return state->done; });
    return state->response;
}

void HttpClient::SetExtraCaFile(std::string path) {
    std::lock_guard lock(gSettingsMutex);
    gExtraCaFile = std::move(path);
}

std::string HttpClient::ExtraCaFile() {
    std::lock_guard lock(gSettingsMutex);
    // Returns a copy made under the lock, so a later SetExtraCaFile cannot change it in the
    // caller's hands.
    return gExtraCaFile;
}

} // namespace Engine
