/*
 * Runs the cross-promotion requests as coroutines on the main thread. A request is built by
 * MakeRequest and passed to Exchange, and its coroutine sleeps until the matching RunningExchange
 * is ended by an answer or by CancelRequests; the status or error then decides between returning,
 * waiting and trying again. The retry loops share the process-wide offline flag, and an answered
 * GET also starts a routine that sends one stored tracking address. Each handler enters itself in
 * a process-wide list, through which the application's quitting reaches them all. After every
 * suspension a request tests stopDownload before it reads the answer, so cancelling has to set
 * that flag before it wakes anyone.
 */
#include "framework/crosspromo/NetworkHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo {

namespace {

// Process-wide state shared by all handlers. These are plain variables without locks, so they rely
// on answers, waits and calls staying on the main thread.
bool s_offline = false;
int s_inFlight = 0;
// A replay routine waiting to take its address; at most one at a time.
bool s_replayPending = false;
// Weak: a routine the host has dropped must not be kept alive here.
std::weak_ptr<Engine::RoutineCore> s_replay;

// Every handler alive, so that the application's end can cancel them all.
std::vector<NetworkHandler*>& LiveHandlers() {
    // Holds raw pointers without owning them: the constructor adds a handler and the destructor
    // erases it, so an entry lasts exactly as long as its object.
    static std::vector<NetworkHandler*> handlers;
    return handlers;
}

// Retry windows and delays count on the wall clock: a headless run's frames would pass them in
// milliseconds.
double Now() { return CoreSeam::WallClockSeconds(); }

// Time-outs are left out on purpose of this test; callers check them separately because they are
// logged differently.
bool IsConnectionFailure(Engine::HttpError error) {
    return error == Engine::HttpError::Connect || error == Engine::HttpError::Resolve;
}

std::string ErrorText(const Engine::HttpResponse& response) {
    return response.errorMessage.empty() ? std::string(Engine::HttpErrorName(response.error)) : response.errorMessage;
}

std::string BodyText(const std::vector<std::uint8_t>& body) { return {body.begin(), body.end()}; }

// Takes the newest stored address half a second after an answer and sends it again.
Engine::Routine CachedRequestsConsumerRoutine() {
    // The gap spaces the replays: with 0.5 s between an answer and the next send, a long store
    // drains one address at a time instead of in a burst.
    const double due = Now() + NetworkHandler::CachedRequestGap;
    const Engine::Wait untilDue = Engine::Wait::Until([due] { return Now() >= due; });
    co_yield untilDue;
    // Cleared before the send, not after it. The answer to this very GET calls StartReplay, which
    // would return at once if the flag were still set while this routine runs, and the chain of
    // replays would stop after one address.
    s_replayPending = false;
    std::optional<std::string> url = NetworkHandler::Requests().ConsumeRequest();
    if (!url) co_return;
    // The routine's own frame owns the handler, so it lives until the wait below has seen the
    // request complete.
    auto handler = std::make_shared<NetworkHandler>();
    Engine::Awaitable<bool> send = handler->SendGetAsync(*url, NetworkHandler::CachedLogPrefix);
    // A named wait: the compiler mishandles a temporary with captures in a yield expression.
    const Engine::Wait untilSent = Engine::Wait::Until([send] { return send.IsCompleted(); });
    co_yield untilSent;
    // SendGetAsync throws on errors other than connection failures and time-outs. Nobody awaits
    // this task, so the error is taken out and logged here. The true or false result is not
    // needed: an address that again gets no answer is stored again by SendGetAsync itself.
    if (send.IsFaulted()) {
        try {
            std::rethrow_exception(send.Exception());
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} {1}", NetworkHandler::CachedLogPrefix, std::string(error.what()));
        }
    }
}

Engine::HttpResponse CancelledResponse() {
    Engine::HttpResponse response;
    response.error = Engine::HttpError::Aborted;
    response.errorMessage = "The request has been cancelled";
    return response;
}

} // namespace

// Shared between the handler's list and the callback given to the HTTP client, so a late answer
// still finds a valid object after the handler has dropped it.
struct NetworkHandler::RunningExchange {
    Engine::HttpOperation operation;
    Engine::CompletionSource<Engine::HttpResponse> answered;
    bool ended = false;

    // The first end counts: the network thread's answer, or a cancellation that does not wait for it.
    void End(const Engine::HttpResponse& response) {
        if (ended) return;
        // The flag and the counter are settled before the result is set, because setting it can
        // resume the waiting request at once, and that code may send, cancel or read the count
        // again.
        ended = true;
        --s_inFlight;
        answered.TrySetResult(response);
    }
};

NetworkHandler::NetworkHandler() {
    // While any handler lives, the application's end cancels them all: the game quits without
    // deinitializing its services, and a request still under way would wait past the process's end.
    if (LiveHandlers().empty()) Engine::Application::quitting.Add(Engine::Event<>::Handler(&CancelAllRequests));
    // Added after the emptiness test above, so only the first living handler subscribes to
    // quitting.
    LiveHandlers().push_back(this);
}

NetworkHandler::~NetworkHandler() {
    // Erased before the test below, so the last handler to go removes the subscription and the
    // next one created adds it anew.
    std::erase(LiveHandlers(), this);
    if (LiveHandlers().empty()) Engine::Application::quitting.Remove(Engine::Event<>::Handler(&CancelAllRequests));
}

// Returns a changeable reference. MakeRequest copies the values into each request, so a change
// applies to later attempts, not to an exchange already sent.
NetworkHandler::ClientSettings& NetworkHandler::Client() {
    static ClientSettings settings;
    return settings;
}

bool NetworkHandler::Offline() { return s_offline; }

bool NetworkHandler::IsNetworkNotReachable() {
    return Engine::Network::reachability() == Engine::NetworkReachability::NotReachable;
}

CachedRequests& NetworkHandler::Requests() {
    static CachedRequests requests;
    return requests;
}

int NetworkHandler::ExchangesInFlight() { return s_inFlight; }

void NetworkHandler::CancelRequests() {
    // Set first, because the requests woken below decide by this flag whether to stop. Nothing
    // sets it back: a retried POST or a GET started later on this handler ends before sending.
    stopDownload = true;
    // An ended wait or exchange resumes its request at once, and the request's owner may destroy this
    // handler as it ends: from here on only local copies are used.
    Engine::CancellationSource cancellation = _cancellation;
    const std::vector<std::shared_ptr<RunningExchange>> exchanges = std::exchange(_exchanges, {});
    // Ends the requests that sleep between attempts: their Wait catches the cancellation and
    // returns false. The loop below ends those that are waiting for an answer.
    cancellation.Cancel();
    for (const std::shared_ptr<RunningExchange>& running : exchanges) {
        running->operation.Abort();
        // Does not rely on the abort to report back. Whichever end comes second is ignored by End.
        running->End(CancelledResponse());
    }
}

void NetworkHandler::CancelAllRequests() {
    // Cancelling one handler may end others (their owners end with it): each is looked up again first.
    const std::vector<NetworkHandler*> handlers = LiveHandlers();
    // Runs over a copy, since a handler destroyed during the loop erases itself from the live
    // list. A handler created during the loop is not visited.
    for (NetworkHandler* handler : handlers)
        if (std::ranges::find(LiveHandlers(), handler) != LiveHandlers().end()) handler->CancelRequests();
}

// Keeps scheme, host and port and swaps the path. For example, a server path of /old?k=v with the
// route list becomes /list?k=v. An empty route gives a bare slash. The exceptions thrown here
// become a failed task in the JSON senders, not an exception at the call.
std::string NetworkHandler::BuildAddress(const std::string& serverUrl, const std::string& apiRoute) {
    const std::size_t scheme = serverUrl.find("://");
    if (scheme == std::string::npos || scheme == 0)
        throw ArgumentException("Invalid server address '" + serverUrl + "'.");
    const std::size_t authorityStart = scheme + 3;
    const std::size_t pathStart = serverUrl.find_first_of("/?#", authorityStart);
    // A separator right after the scheme means that the host is empty.
    if (pathStart == authorityStart) throw ArgumentException("Invalid server address '" + serverUrl + "'.");
    // Without any path, query or fragment pathStart is npos, and substr then takes the whole
    // address.
    std::string address = serverUrl.substr(0, pathStart);
    if (apiRoute.empty() || apiRoute.front() != '/') address += '/';
    address += apiRoute;
    if (pathStart != std::string::npos) {
        // The query and fragment of the server address stay.
        const std::size_t rest = serverUrl.find_first_of("?#", pathStart);
        // A path without a query or fragment leaves nothing to append.
        if (rest != std::string::npos) address += serverUrl.substr(rest);
    }
    return address;
}

void NetworkHandler::LogPayload(const std::string& logPrefix, const std::string& serverUrl,
                                const std::string& rendered) {
    // The device's identifiers go to the server only, never into the log.
    nlohmann::json shown = nlohmann::json::parse(rendered, nullptr, false);
    // Text that is not valid JSON gives a discarded value here instead of an exception, because
    // parsing was asked not to throw. An identifier that is present but empty stays as it is, so
    // the log still tells a set one from an unset one.
    if (shown.is_object()) {
        for (const char* key : {"idfa", "idfv", "gaid"}) {
            const auto member = shown.find(key);
            if (member != shown.end() && member->is_string() && !member->get_ref<const std::string&>().empty())
                *member = "<id set>";
        }
    }
    Log::InfoFormat("{0} Sent at {1}, payload -> {2}.", logPrefix, serverUrl,
                    shown.is_discarded() ? rendered : shown.dump());
}

Engine::HttpRequest NetworkHandler::MakeRequest(Engine::HttpMethod method, std::string url) {
    Engine::HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.followRedirects = Client().followRedirects;
    request.timeoutSeconds = Client().timeoutSeconds;
    return request;
}

Engine::Awaitable<Engine::HttpResponse> NetworkHandler::Exchange(Engine::HttpRequest request) {
    // Drops the exchanges of earlier attempts, so the list does not grow with each retry.
    std::erase_if(_exchanges, [](const std::shared_ptr<RunningExchange>& running) { return running->ended; });
    auto running = std::make_shared<RunningExchange>();
    // Counted before sending, so that the decrement in End always has its increment before it.
    ++s_inFlight;
    // The answer comes on the main thread; after a cancellation it finds the exchange ended already.
    running->operation = Engine::HttpClient::Send(
        std::move(request), [running](const Engine::HttpResponse& response) { running->End(response); });
    _exchanges.push_back(running);
    return running->answered.Task();
}

// Static and given its token by value, so it touches no handler member while it sleeps. A delay of
// zero or less returns true at once.
Engine::Awaitable<bool> NetworkHandler::Wait(double seconds, Engine::CancellationToken token) {
    // Waits in short steps of the engine's clock until the wall clock has passed the delay.
    const double due = Now() + seconds;
    try {
        // Steps are at most 50 ms and the last one is cut to the time left: a 0.5 s delay takes
        // about ten steps. Cancelling the token ends the current step by an exception.
        while (Now() < due)
            co_await Engine::Delay(std::min(50.0, (due - Now()) * 1000.0), token);
    } catch (const Engine::OperationCanceled&) {
        co_return false;
    }
    co_return true;
}

void NetworkHandler::StartReplay() {
    // The flag alone is not enough: if the host dropped the routine before it could clear the
    // flag, the weak pointer shows that nothing is running and a new routine may start.
    if (const auto running = s_replay.lock(); s_replayPending && running && running->running) return;
    if (Requests().Count() == 0) return;
    // Set before the start, so the routine's own clearing of the flag comes later; a routine that
    // could not be started has it cleared below.
    s_replayPending = true;
    const Engine::Routine started = CoreSeam::StartRoutine(CachedRequestsConsumerRoutine());
    s_replay = started.core();
    if (!started.IsValid()) s_replayPending = false;
}

// Takes its strings by value because the coroutine outlives the call that started it, and
// references to the caller's strings could dangle after the first suspension.
Engine::Awaitable<std::optional<std::string>> NetworkHandler::PostWithRetries(std::string address, std::string body,
                                                                             std::string logPrefix, bool returnEarly) {
    const Engine::CancellationToken token = _cancellation.Token();
    for (;;) {
        if (stopDownload) {
            Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
            co_return std::nullopt;
        }
        const double started = Now();
        bool nonConnectivityFailureEncountered = false;
        double retryTimeWindow = RetryTimeWindow;
        double retryDelay = InitialRetryDelay;
        int attempt = 0;
        // With instant failures the attempts start at 0, 0.5, 1.5, 3.5, 7.5 and 15.5 s; the next
        // would fall at 31.5 s, past the 30 s window, so a cycle makes six.
        while (Now() - started < retryTimeWindow) {
            // In the 1800 s window the doubling goes on: with instant answers the twelfth attempt
            // starts at 1023.5 s and the next would fall at 2047.5 s.
            if (nonConnectivityFailureEncountered) retryTimeWindow = WidenedRetryTimeWindow;
            ++attempt;
            if (attempt > 1) Log::InfoFormat("{0} Querying {1} on retry attempt {2}.", logPrefix, address, attempt);
            Engine::HttpRequest request = MakeRequest(Engine::HttpMethod::Post, address);
            request.body.assign(body.begin(), body.end());
            request.contentType = "application/json";
            const Engine::HttpResponse response = co_await Exchange(std::move(request));
            if (stopDownload) {
                Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
                co_return std::nullopt;
            }

            if (!response.IsNetworkError()) {
                s_offline = false;
                const long status = response.statusCode;
                // Tested before the general success range, which would otherwise return an empty
                // string where the caller is to get none.
                if (status == 204) {
                    Log::InfoFormat("{0} Queue request was successful, but no content has been received.", logPrefix);
                    co_return std::nullopt;
                }
                if (status >= 200 && status < 300) {
                    std::string text = BodyText(response.body);
                    Log::InfoFormat("{0} JSON RESPONSE {1}", logPrefix, text);
                    co_return text;
                }
                if (status >= 400 && status < 500) {
                    Log::ErrorFormat("{0} Request failed with status code {1}. No retry attempts will be made. "
                                     "Request sent:{2}. Response received:{3}",
                                     logPrefix, status, body, BodyText(response.body));
                    co_return std::nullopt;
                }
                if (status >= 500) {
                    Log::ErrorFormat("{0} Request failed with status code {1}. This failure is eligible for retry "
                                     "attempts. Request sent:{2}. Response received:{3}. Waiting {4} seconds to retry.",
                                     logPrefix, status, body, BodyText(response.body), retryDelay);
                    // Remembered for the rest of the cycle, even if later attempts fail for want
                    // of a connection.
                    nonConnectivityFailureEncountered = true;
                } else {
                    Log::WarningFormat("{0} Could not fetch data from server on attempt {1}. Http return code: {2}. "
                                       "Waiting {3} seconds to retry.",
                                       logPrefix, attempt, status, retryDelay);
                }
            } else if (IsConnectionFailure(response.error) || response.error == Engine::HttpError::Timeout) {
                s_offline = true;
                if (response.error == Engine::HttpError::Timeout)
                    Log::InfoFormat("{0} The request has timed out.", logPrefix);
                else
                    Log::InfoFormat("{0} No connection to the server.", logPrefix);
                // Applies to missing connections and time-outs only; server errors are retried
                // whatever returnEarly says.
                if (returnEarly) co_return std::nullopt;
            } else {
                Log::WarningFormat("{0} Unknown error: {1}.", logPrefix, ErrorText(response));
                co_return std::nullopt;
            }

            if (!co_await Wait(retryDelay, token)) {
                Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
                co_return std::nullopt;
            }
            // Doubles without a cap; only the time window ends the series.
            retryDelay *= 2;
        }
        if (nonConnectivityFailureEncountered) {
            Log::ErrorFormat("{0} Could not retrieve data from the server after {1} attempts. No further attempts "
                             "will be made.",
                             logPrefix, attempt);
            co_return std::nullopt;
        }
        // Unlike SendGetAsync, there is no limit on cycles here: without a connection the request
        // goes on until an answer or a cancellation ends it, unless returnEarly is set.
        Log::InfoFormat("{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds to try "
                        "again.",
                        logPrefix, attempt, static_cast<int>(CoolOffDelay));
        if (!co_await Wait(CoolOffDelay, token)) {
            Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
            co_return std::nullopt;
        }
    }
}

Engine::Awaitable<std::optional<std::string>> NetworkHandler::PostOnce(std::string address, std::string body,
                                                                      std::string logPrefix) {
    Engine::HttpRequest request = MakeRequest(Engine::HttpMethod::Post, std::move(address));
    request.body.assign(body.begin(), body.end());
    request.contentType = "application/json";
    const Engine::HttpResponse response = co_await Exchange(std::move(request));
    if (stopDownload) {
        Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
        co_return std::nullopt;
    }
    if (!response.IsNetworkError()) {
        const long status = response.statusCode;
        const std::string text = BodyText(response.body);
        // A 204 counts as success here and returns an empty string, while PostWithRetries returns
        // none for it.
        if (status >= 200 && status < 300) co_return text;
        if (status >= 500)
            Log::WarningFormat("{0} Request failed due to server error {1} Status code {2}", logPrefix, text, status);
        else if (status >= 400)
            Log::ErrorFormat("{0} Request failed due to request error {1} Status code {2}", logPrefix, text, status);
        else
            Log::ErrorFormat("{0} Request failed due to unknown error {1} Status code {2}", logPrefix, text, status);
        co_return std::nullopt;
    }
    if (IsConnectionFailure(response.error)) {
        Log::InfoFormat("{0} No connection to the server.", logPrefix);
        co_return std::nullopt;
    }
    if (response.error == Engine::HttpError::Timeout) {
        Log::WarningFormat("{0} The request has timed out.", logPrefix);
        co_return std::nullopt;
    }
    // Other network errors reach the awaiting caller as an exception, where PostWithRetries logs
    // them and returns none.
    throw Exception(ErrorText(response));
}

Engine::Awaitable<bool> NetworkHandler::SendGetAsync(std::string url, std::string logPrefix) {
    const Engine::CancellationToken token = _cancellation.Token();
    for (int cycle = 1;; ++cycle) {
        if (stopDownload) co_return false;
        const double started = Now();
        bool nonConnectivityFailureEncountered = false;
        double retryTimeWindow = RetryTimeWindow;
        double retryDelay = InitialRetryDelay;
        int attempt = 0;
        while (Now() - started < retryTimeWindow) {
            if (nonConnectivityFailureEncountered) retryTimeWindow = WidenedRetryTimeWindow;
            ++attempt;
            const Engine::HttpResponse response = co_await Exchange(MakeRequest(Engine::HttpMethod::Get, url));
            if (stopDownload) co_return false;
            if (!response.IsNetworkError()) {
                s_offline = false;
                // Any HTTP answer, even an error status, shows that the network works again, so a
                // stored address gets its turn.
                StartReplay();
                if (response.statusCode < 400) co_return true;
                // A client error is final: the address is neither retried nor stored.
                if (response.statusCode < 500) co_return false;
                // Every server error, 500 included, is retried: the address was not delivered.
                nonConnectivityFailureEncountered = true;
            } else if (IsConnectionFailure(response.error)) {
                s_offline = true;
                Log::InfoFormat("{0} No connection to the server.", logPrefix);
            } else if (response.error == Engine::HttpError::Timeout) {
                s_offline = true;
                Log::WarningFormat("{0} The request has timed out.", logPrefix);
            } else {
                throw Exception(ErrorText(response));
            }
            if (!co_await Wait(retryDelay, token)) co_return false;
            retryDelay *= 2;
        }
        // Without any answer the third cycle is the last, after two cool-offs of 30 s. A cycle
        // with a server error ends the request whatever its number.
        if (nonConnectivityFailureEncountered || cycle >= MaxGetCycles) {
            Log::ErrorFormat("{0} Could not retrieve data from the server after {1} attempts. No further attempts "
                             "will be made.",
                             logPrefix, attempt);
            // Only addresses that met no server error in the last cycle are kept for replay.
            if (!nonConnectivityFailureEncountered) Requests().AddRequest(url);
            co_return false;
        }
        Log::InfoFormat("{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds to try "
                        "again.",
                        logPrefix, attempt, static_cast<int>(CoolOffDelay));
        if (!co_await Wait(CoolOffDelay, token)) co_return false;
    }
}

} // namespace Vantrel::CrossPromo
