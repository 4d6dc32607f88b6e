/*
 * Implements what web-view ads have in common: reporting impressions and clicks to the
 * CrossPromoService, plus text helpers for the Java side. Impressions are reported directly, while
 * a click runs as a detached coroutine that holds its own reference to the ad. The service
 * receives copies of the displayed-ad record, and the ad's own record is updated once a click has
 * completed. Impressions are skipped when no service is running, whereas a click logs that as an
 * error.
 */
#include "framework/crosspromo/WebViewAd.h"

#include "engine/device/JavaClass.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/TrackingEvents.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/services/CoreSeam.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <exception>

namespace Vantrel::CrossPromo {

namespace {

// Rethrowing is the way to look inside an exception_ptr; anything not derived from std::exception
// gets a fixed text.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Throws instead of returning null, so in ClickRoutine a missing service takes the same logging
// path as a failed click.
CrossPromoService& Service() {
    auto* service = CoreSeam::GetService<CrossPromoService>();
    if (!service) throw InvalidOperationException("The cross-promotion service is not running.");
    return *service;
}

} // namespace

WebViewAd::WebViewAd(AdUnit adUnit, std::string identifier, std::string localHostAssetUrl,
                     std::optional<std::string> localContentAssetUrl, CrossPromo::DisplayedAdInfo info)
    : adUnit(adUnit), identifier(std::move(identifier)), localHostAssetUrl(std::move(localHostAssetUrl)),
      localContentAssetUrl(std::move(localContentAssetUrl)), currentlyDisplayedAdInfo(std::move(info)) {}

std::shared_ptr<CrossPromo::DisplayedAdInfo> WebViewAd::InfoCopy() const {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(currentlyDisplayedAdInfo);
}

std::shared_ptr<IAdInfo> WebViewAd::DisplayedAdInfo() const { return InfoCopy(); }

// Whether Throw really throws depends on the policy, so callers must also heed the false result.
bool WebViewAd::CanBeUsed() const {
    if (!isDestroyed) return true;
    Exceptions::Throw(InvalidOperationException(DisposedMessage));
    return false;
}

void WebViewAd::Impress() {
    if (impressionTracked) return;
    // Set before the service is called, so a nested Impress during that call does nothing.
    impressionTracked = true;
    if (auto* service = CoreSeam::GetService<CrossPromoService>()) service->ExecuteImpression(adUnit, InfoCopy(), true);
}

// Neither reads nor sets impressionTracked, so it does not use up the ad's own impression.
void WebViewAd::SplitImpress(std::vector<std::string> impressionEndpoints) {
    if (auto* service = CoreSeam::GetService<CrossPromoService>())
        service->ExecuteImpression(InfoCopy(), std::move(impressionEndpoints), true);
}

void WebViewAd::AddTrackingParam(const std::string& key, const std::string& value) {
    if (currentlyDisplayedAdInfo.trackingEvents) currentlyDisplayedAdInfo.trackingEvents->AddParameter(key, value);
}

void WebViewAd::StartClick(const char* errorFormat, FilteredLogger::Severity severity) {
    // A null appId is what marks an ordinary click in ClickRoutine; the split variant passes a
    // value.
    Engine::Forget(ClickRoutine(shared_from_this(), std::nullopt, {}, errorFormat, severity), "[CP]");
}

void WebViewAd::StartSplitClick(std::string appId, std::vector<std::string> clickEndpoints, const char* errorFormat,
                                FilteredLogger::Severity severity) {
    Engine::Forget(ClickRoutine(shared_from_this(), std::move(appId), std::move(clickEndpoints), errorFormat, severity),
                   "[CP]");
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first co_await. The self pointer likewise keeps the ad alive
// until the click is done.
Engine::Awaitable<void> WebViewAd::ClickRoutine(std::shared_ptr<WebViewAd> self, std::optional<std::string> appId,
                                                std::vector<std::string> clickEndpoints, std::string errorFormat,
                                                FilteredLogger::Severity severity) {
    std::exception_ptr failure;
    try {
        CrossPromoService& service = Service();
        if (!appId) {
            const bool clicked = co_await service.ExecuteClickAsync(self->adUnit, self->InfoCopy());
            self->currentlyDisplayedAdInfo.alreadyClicked = clicked;
            self->_clicked.Invoke();
        } else {
            const bool clicked =
                co_await service.ExecuteClickAsync(self->adUnit, self->InfoCopy(), *appId, std::move(clickEndpoints));
            self->_clicked.Invoke();
            self->currentlyDisplayedAdInfo.alreadyClicked = clicked;
            self->currentlyDisplayedAdInfo.alreadyClickedSplit->insert(*appId);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success as well. An exception skips the rest of the try block, so a click that
    // fails in the service raises no Clicked event.
    if (failure) {
        if (severity == FilteredLogger::Severity::Error)
            Log::ErrorFormat(errorFormat, ErrorText(failure));
        else
            Log::WarningFormat(errorFormat, ErrorText(failure));
    }
}

// Trims first, then compares exactly four characters: " TRUE " becomes "TRUE" and is true, while
// "1", "yes" and empty text are false.
bool WebViewAd::ReadBoolean(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (text.size() != 4) return false;
    static constexpr std::string_view True = "true";
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != True[i]) return false;
    return true;
}

std::string WebViewAd::FileUri(std::string_view path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    static constexpr std::string_view Unsafe = "\"<>\\^`{|}";
    std::string uri = "file://";
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || Unsafe.find(c) != std::string_view::npos) {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri;
}

std::string WebViewAd::SerializeContents(const std::vector<std::pair<std::string, std::string>>& contents) {
    // Starting from an explicit object makes an empty list give "{}" rather than "null". A
    // repeated key keeps its first position and takes the last value.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : contents)
        object[key] = value;
    // The replace handler substitutes invalid UTF-8; the default handler would throw on it.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Engine::JavaValue WebViewAd::CallJava(std::string_view className, std::string_view method,
                                      const Engine::JavaArgs& args) {
    // The handle is released when it leaves this scope, also when the call throws.
    const Engine::JavaClass javaClass{std::string(className)};
    return javaClass.CallStatic(method, args);
}

} // namespace Vantrel::CrossPromo
