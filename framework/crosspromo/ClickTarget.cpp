/*
 * Reports a click by sending GET requests to its tracking addresses, walking their redirects one
 * hop at a time, and then opens where the tap leads. ClickTargetWeb::ExecuteClick awaits
 * HandleRedirectClickEvent for each tracking address, calls OpenUrl, and ends in the base
 * ExecuteClick, which raises Click. Each hop goes through Send, which records the exchange in
 * _exchanges so that AbortRequests can end it on quitting or destruction. The same scheme check
 * guards both the addresses requested and the addresses opened.
 */
#include "framework/crosspromo/ClickTarget.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_BASES(ClickTarget, "Vantrel.CrossPromo.ClickTarget", BASES(IClickTarget));
ENGINE_REFLECT_BASES(ClickTargetWeb, "Vantrel.CrossPromo.ClickTargetWeb", BASES(ClickTarget));

namespace {

std::string LowerScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

// Whether the engine's client can send to the address: an absolute http or https address with a host.
bool IsRequestable(std::string_view url) {
    const std::string scheme = LowerScheme(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest.find_first_of("/?#", 2) != 2;
}

} // namespace

// One request in flight, held by both the target's list and the client's callback, so a late
// answer still finds it alive after the list has let go.
struct ClickTarget::RunningExchange {
    Engine::HttpOperation operation;
    Engine::CompletionSource<Engine::HttpResponse> answered;
    bool ended = false;

    // The first answer wins: a response after an abort, or an abort after a response, changes
    // nothing.
    void End(const Engine::HttpResponse& response) {
        if (ended) return;
        ended = true;
        answered.TrySetResult(response);
    }
};

ClickTarget::ClickTarget() {
    // The game quits without stopping its services: a click still waiting would outlive the process.
    Engine::Application::quitting.Add(Engine::Event<>::Handler(this, &ClickTarget::AbortRequests));
}

ClickTarget::~ClickTarget() {
    // The event holds a handler bound to this object, so it has to be removed before the object
    // goes.
    Engine::Application::quitting.Remove(Engine::Event<>::Handler(this, &ClickTarget::AbortRequests));
    AbortRequests();
}

void ClickTarget::AbortRequests() {
    // The list is emptied before the loop, so code that reacts to an ended exchange may change
    // _exchanges, and a second call finds nothing to abort.
    const std::vector<std::shared_ptr<RunningExchange>> exchanges = std::exchange(_exchanges, {});
    for (const std::shared_ptr<RunningExchange>& running : exchanges) {
        running->operation.Abort();
        // The waiter gets an answer here without depending on the client's callback; if Abort has
        // already led to one, End ignores this response.
        Engine::HttpResponse aborted;
        aborted.error = Engine::HttpError::Aborted;
        aborted.errorMessage = "The request was aborted.";
        running->End(aborted);
    }
}

Engine::Awaitable<Engine::HttpResponse> ClickTarget::Send(std::string url) {
    // Finished exchanges are cleared only here, so the list may hold ended ones until the next
    // send.
    std::erase_if(_exchanges, [](const std::shared_ptr<RunningExchange>& running) { return running->ended; });
    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Get;
    request.url = std::move(url);
    // The settings are read for each request, so a change made through httpClient() applies from
    // the next hop on.
    request.followRedirects = _httpClient.followRedirects;
    request.timeoutSeconds = _httpClient.timeoutSeconds;
    auto running = std::make_shared<RunningExchange>();
    running->operation = Engine::HttpClient::Send(
        std::move(request), [running](const Engine::HttpResponse& response) { running->End(response); });
    _exchanges.push_back(running);
    return running->answered.Task();
}

// Does no tracking and opens nothing: it raises Click, with a null info passed on as it is, and
// reports the click as handled.
Engine::Awaitable<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo) {
    Click.Invoke(adInfo);
    co_return true;
}

Engine::Awaitable<bool> ClickTarget::ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> adInfo, std::string,
                                                  std::vector<std::string>) {
    Click.Invoke(adInfo);
    co_return true;
}

Engine::Awaitable<std::string> ClickTarget::HandleRedirectClickEvent(std::string url) {
    std::set<std::string> requested;
    std::string current = std::move(url);
    for (int requests = 0;; ++requests) {
        // Checked on every round because later addresses come from a server's reply. A relative
        // Location such as "/next" has no scheme and ends the chain here.
        if (!IsRequestable(current))
            throw InvalidOperationException("The click-tracking address cannot be requested: " + current);
        // With a limit of 10 the requests counted 0 to 9 are sent; an eleventh address ends in
        // this error.
        if (requests >= MaxRedirectRequests)
            throw InvalidOperationException("The click-tracking redirects ran past " +
                                            std::to_string(MaxRedirectRequests) + " requests at " + current);
        // The set holds each address already requested. For A to B to A, the third round fails
        // here before A is sent again.
        if (!requested.insert(current).second)
            throw InvalidOperationException("The click-tracking redirects came back to " + current);
        const Engine::HttpResponse response = co_await Send(current);
        if (response.IsNetworkError())
            throw InvalidOperationException("The click-tracking request to " + current + " failed: " +
                                            (response.errorMessage.empty()
                                                 ? std::string(Engine::HttpErrorName(response.error))
                                                 : response.errorMessage));
        const long status = response.statusCode;
        // Only these two statuses are followed; any other ends the chain below with a log line and
        // an empty result.
        if (status == 301 || status == 302) {
            const std::optional<std::string> location = response.headers.Get("Location");
            if (!location || location->empty())
                throw InvalidOperationException("The redirect from " + current + " has no Location.");
            // The store address is returned without being requested, so it may use a scheme the
            // client cannot send to.
            if (MatchStoreUrl(*location)) co_return *location;
            current = *location;
            continue;
        }
        if (status == 200) {
            Log::InfoFormat("[CP] Click tracking succeeded with response code {0}. Url: {1}", StatusName(status),
                            current);
        } else {
            Log::WarningFormat("[CP] Click tracking failed with response code {0}. Url: {1}", StatusName(status),
                               current);
        }
        co_return std::string();
    }
}

std::string ClickTarget::StatusName(long status) {
    static constexpr std::pair<long, const char*> Names[] = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {102, "Processing"},
        {103, "EarlyHints"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {207, "MultiStatus"},
        {208, "AlreadyReported"},
        {226, "IMUsed"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {306, "Unused"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {421, "MisdirectedRequest"},
        {422, "UnprocessableEntity"},
        {423, "Locked"},
        {424, "FailedDependency"},
        {426, "UpgradeRequired"},
        {428, "PreconditionRequired"},
        {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"},
        {451, "UnavailableForLegalReasons"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
        {506, "VariantAlsoNegotiates"},
        {507, "InsufficientStorage"},
        {508, "LoopDetected"},
        {510, "NotExtended"},
        {511, "NetworkAuthenticationRequired"},
    };
    // A linear search: 404 gives "NotFound", while 418 is not in the table and gives "418".
    for (const auto& [code, name] : Names)
        if (code == status) return name;
    return std::to_string(status);
}

bool ClickTarget::IsOpenableUrl(std::string_view url) {
    const std::string scheme = LowerScheme(url);
    if (scheme == "samsungapps") return url.size() > scheme.size() + 3;
    return IsRequestable(url);
}

bool ClickTarget::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::WarningFormat("[CP] Refused to open {0}: only web and store addresses are opened.", url);
        return false;
    }
    Engine::Device::OpenURL(url);
    // True means the address was handed to the system, not that an application opened it.
    return true;
}

Engine::Awaitable<bool> ClickTargetWeb::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
    // An ad already clicked skips the tracking but still opens its web address.
    if (adInfo && !adInfo->AlreadyClicked()) {
        // The chains run one after another and their results are dropped, since this target
        // matches no store address. An error in one leaves the method before anything is opened;
        // CrossPromoService then logs it and tries the next target.
        for (const std::string& click : adInfo->Clicks())
            co_await HandleRedirectClickEvent(click);
    }
    const std::string webUrl = adInfo ? adInfo->WebUrl() : std::string();
    // An empty web address still counts as a click, while a refused one gives false and Click is
    // not raised.
    if (!webUrl.empty() && !OpenUrl(webUrl)) co_return false;
    co_return co_await ClickTarget::ExecuteClick(adUnit, adInfo);
}

} // namespace Vantrel::CrossPromo
