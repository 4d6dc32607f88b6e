/*
 * Runs the more-games page, from downloading its HTML to handling the clicks and impressions it
 * reports. SetMoreGamesData stores the promoted apps and starts the download, and
 * GetAdForPlacement hands out an ad once a local path is known. Showing that ad leads back to the
 * registered controller, which opens the page in Java. Java events enter through the static
 * HandleAdEvent, which finds the controller by the same registration and acts on its current ad.
 * That ad is reused until the page reports "hidden", after which the next request creates a new
 * one.
 */
#include "framework/crosspromo/MoreGames.h"

#include "engine/core/Reflect.h"
#include "framework/crosspromo/AdFilterArgs.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/WebViewAd.h"
#include "framework/crosspromo/android/AndroidCallbackHandler.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/assets/IAssetsService.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/Guid.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <typeinfo>

namespace Vantrel::CrossPromo {

// What the page sends with a click and with an impression.
struct MoreGamesClickCallbackData {
    std::string type;
    std::string platformId;
};
struct MoreGamesImpressionCallbackData {
    std::string type;
    std::vector<std::string> platformIds;
};

ENGINE_REFLECT_BASES(MoreGames, "Vantrel.CrossPromo.MoreGames", BASES(IAd));
ENGINE_REFLECT_BASES(MoreGamesController, "Vantrel.CrossPromo.MoreGamesController",
                     BASES(IAdUnitController, IMoreGamesController, IFullscreenAdController));
ENGINE_REFLECT(MoreGamesClickCallbackData, "Vantrel.CrossPromo.MoreGamesClickCallbackData", FIELD(type),
               FIELD(platformId));
ENGINE_REFLECT(MoreGamesImpressionCallbackData, "Vantrel.CrossPromo.MoreGamesImpressionCallbackData", FIELD(type),
               FIELD(platformIds));

namespace {

const std::string Preamble = MoreGamesController::LogPreamble;

// "true" or "false" in any letter case, with white space around it.
std::optional<bool> ParseBoolean(std::string_view text) {
    // The cast matters because isspace is undefined for a negative char, which a byte outside
    // ASCII can be. The same holds for tolower below.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    // A separate empty result keeps unreadable text apart from "false", which HandleAdEvent treats
    // as a failed show. For example, " True " gives true, while "1" ends here.
    return std::nullopt;
}

// Only a leading "http://" is changed: an address inside the query stays as it was sent.
std::string SecureAddress(const std::string& url) {
    static constexpr std::string_view Plain = "http://";
    // The match is case-sensitive, so an address with an upper-case scheme is returned unchanged.
    if (url.starts_with(Plain)) return "https://" + url.substr(Plain.size());
    return url;
}

// An exception_ptr can only be examined by throwing it again. The type name goes out through the
// parameter and is the dynamic type, in whatever spelling the compiler's typeid gives.
std::string ErrorText(const std::exception_ptr& error, std::string& typeName) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        typeName = typeid(e).name();
        return e.what();
    } catch (...) {
        typeName = "unknown";
        return "unknown error";
    }
}

} // namespace

MoreGames::MoreGames(std::string id) : uid(std::move(id)) {}

std::shared_ptr<IAdInfo> MoreGames::DisplayedAdInfo() const {
    Log::Warning("More Games do not support DisplayedAdInfo.");
    // A blank object rather than null, so a caller can read it without a check. The real details
    // are kept per app in the controller's adInfos.
    return std::make_shared<CrossPromo::DisplayedAdInfo>();
}

void MoreGames::Show() {
    if (isDestroyed) {
        // Like every cross-promotion ad: reported through the policy, thrown only where it throws.
        Exceptions::Throw(InvalidOperationException("Ad is already destroyed, cannot reuse"));
        return;
    }
    // The controller opens its own currentAd; this object is not passed on. Without a registered
    // controller the call does nothing.
    if (MoreGamesController* registered = MoreGamesController::controller()) registered->ShowMoreGames();
}

void MoreGames::AddTrackingParam(const std::string&, const std::string&) {
    Log::Warning("More Games do not support additional parameters.");
}

void MoreGames::InvokeShown() {
    Log::InfoFormat("MoreGames invoking shown {0}", uid);
    _shown.Invoke();
}

void MoreGames::InvokeHidden() {
    Log::InfoFormat("MoreGames invoking hidden {0}", uid);
    _hidden.Invoke();
}

void MoreGames::InvokeShowFailed() {
    Log::InfoFormat("MoreGames invoking show failed {0}", uid);
    _showFailed.Invoke();
}

// Returns a reference so that callers can assign the registration as well as read it. Being local
// to the function, the pointer is set up on first use, whatever the order of static
// initialization.
MoreGamesController*& MoreGamesController::controller() {
    static MoreGamesController* registered = nullptr;
    return registered;
}

MoreGamesController::MoreGamesController() = default;

MoreGamesController::~MoreGamesController() {
    if (controller() == this) controller() = nullptr;
}

void MoreGamesController::Initialize() {
    controller() = this;
    service = CoreSeam::GetService<CrossPromoService>();
}

void MoreGamesController::Deinitialize() {
    // From here on HandleAdEvent finds no controller and drops late page events, unless another
    // controller has registered itself.
    if (controller() == this) controller() = nullptr;
    isCurrentlyDisplayingFullscreenAd = false;
}

std::shared_ptr<IAd> MoreGamesController::GetAdForPlacement(const std::string&) {
    if (hostHtmlLocalPath.empty()) {
        Log::InfoFormat("{0}Field hostHtmlLocalPath is null, MoreGames is not available, this can happen if MoreGames "
                        "queue failed to download, or if MoreGames are disabled in the waterfall source (check if "
                        "UseMoreGames is true).",
                        Preamble);
        return nullptr;
    }
    // Repeated requests get the same object, so event subscriptions made on it stay valid until
    // OnHidden marks it destroyed.
    if (currentAd && !currentAd->isDestroyed) return currentAd;
    currentAd = std::make_shared<MoreGames>(Utility::Guid::NewGuid());
    return currentAd;
}

void MoreGamesController::SetMoreGamesData(const std::string& contentUrl,
                                           const OrderedMap<std::shared_ptr<IAdInfo>>& infos) {
    if (contentUrl.empty()) {
        Log::ErrorFormat("{0}Empty content url!", Preamble);
        return;
    }
    // The app details change at once, but hostHtmlLocalPath keeps its old value until the new
    // download succeeds. A page fetched earlier therefore stays available in the meantime, and
    // also after a failed download.
    adInfos = infos;
    auto* assets = CoreSeam::GetService<Assets::IAssetsService>();
    if (!assets) return;
    const std::string url = SecureAddress(contentUrl);
    // The request may outlast the controller. The success callback therefore checks the life token
    // before it touches a member, while the failure callback captures nothing and needs no check.
    assets->DownloadTemporaryResource(
        url, 1, {},
        [this, life = std::weak_ptr<int>(_life)](Assets::IAssetFileDownloadRequest& request) {
            if (life.expired()) return;
            hostHtmlLocalPath = request.DestinationPath();
            Log::InfoFormat("{0}Successfully downloaded html {1}.", Preamble, hostHtmlLocalPath);
        },
        [](Assets::IAssetFileDownloadRequest& request) {
            Log::ErrorFormat("{0}Could not download asset {1} with error {2} status code {3}.", Preamble,
                             request.FileUrl(), request.Error(), request.StatusCode());
        });
}

CrossPromoService* MoreGamesController::Service() const {
    // The lookup is repeated when Initialize found no service, for instance because it was not yet
    // registered.
    return service ? service : CoreSeam::GetService<CrossPromoService>();
}

// Lists the apps the service refuses to show, in the order of adInfos: with A, B and C known and A
// and C refused, the result is "A, C". Without a service no app is refused and the result is
// empty.
std::string MoreGamesController::CheckLocalFilter() const {
    CrossPromoService* service = Service();
    std::string installed;
    for (const auto& [key, info] : adInfos) {
        const bool canShow = service ? service->CanShowAd(AdFilterArgs(key, key)) : true;
        if (canShow) continue;
        if (!installed.empty()) installed += ", ";
        installed += key;
    }
    return installed;
}

void MoreGamesController::ShowMoreGames() {
    if (isDisplaying) {
        Log::WarningFormat("{0}The More Games ad is already being displayed. Calling {1} method while it is displayed "
                           "won't do anything.",
                           Preamble, std::string("ShowMoreGames"));
        return;
    }
    // The ad is created by GetAdForPlacement, so that has to be called before the page can be
    // shown.
    if (!currentAd) {
        Log::ErrorFormat("{0}currentAd==null", Preamble);
        return;
    }
    if (hostHtmlLocalPath.empty()) {
        Log::ErrorFormat("{0}Asset not downloaded, aborting", Preamble);
        return;
    }
    // Set before the Java call, so that a repeated request or a failure event arriving during the
    // call already meets the right state. Setting it afterwards could overwrite the reset made by
    // OnShown(false).
    isDisplaying = true;
    const std::string content = WebViewAd::SerializeContents({{WhitelistKey, CheckLocalFilter()}});
    Log::InfoFormat("{0}Opening MoreGames, about to Call native, path={1}.", Preamble, hostHtmlLocalPath);
    Log::InfoFormat("{0}Transfer content {1}.", Preamble, content);
    try {
        WebViewAd::CallJava(JavaClassName, "ShowMoreGames", Engine::JavaArgsOf(currentAd->uid, hostHtmlLocalPath, content));
        // The handler wraps a static function and holds no controller pointer; each event looks up
        // the controller registered at that moment.
        auto listener = std::make_shared<Android::AndroidCallbackHandler>(&MoreGamesController::HandleAdEvent);
        WebViewAd::CallJava(JavaClassName, "SetAdEventListener", Engine::JavaArgsOf(listener));
    } catch (...) {
        // The page did not open: it may be shown again.
        isDisplaying = false;
        throw;
    }
}

// The event name selects the handler, and adId is only logged: the handlers work on currentAd,
// whichever identifier came with the event.
void MoreGamesController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    MoreGamesController* self = controller();
    if (!self) return;
    Log::InfoFormat("{0}More Games callback eventId:{1} data:{2}  adId:{3}.", Preamble, eventId, data, adId);
    if (eventId == "click") {
        self->OnClick(data);
    } else if (eventId == "hidden") {
        self->OnHidden();
    } else if (eventId == "impression") {
        self->OnImpression(data);
    } else if (eventId == "shown") {
        if (const std::optional<bool> value = ParseBoolean(data))
            self->OnShown(*value);
        else
            Log::ErrorFormat("{0}Shown error parsing parameter {1}.", Preamble, data);
    } else {
        Log::ErrorFormat("{0}Unrecognized ad event {1} for ad {2} with data: {3}.", Preamble, eventId, adId, data);
    }
}

void MoreGamesController::OnShown(bool success) {
    Log::InfoFormat("{0}More Games shown with result of {1}.", Preamble, success);
    // The local copy keeps the ad alive while its listeners run, even if one of them causes
    // currentAd to be replaced.
    const std::shared_ptr<MoreGames> ad = currentAd;
    if (success) {
        if (ad) ad->InvokeShown();
        isCurrentlyDisplayingFullscreenAd = true;
    } else {
        if (ad) ad->InvokeShowFailed();
        // Cleared after the listeners have run, so a listener that calls Show again from within
        // ShowFailed is still turned away. The ad is not marked destroyed and can be shown again
        // later.
        isDisplaying = false;
        isCurrentlyDisplayingFullscreenAd = false;
    }
}

void MoreGamesController::OnHidden() {
    isDisplaying = false;
    Log::InfoFormat("{0}OnHidden isTemporaryHide={1}.", Preamble, false);
    // The ad is detached, and isDisplaying cleared, before the listeners run. A Hidden listener
    // that asks for the next ad therefore gets a new object instead of the one just closing.
    if (const std::shared_ptr<MoreGames> ad = std::exchange(currentAd, nullptr)) {
        ad->InvokeHidden();
        ad->isDestroyed = true;
    }
    isCurrentlyDisplayingFullscreenAd = false;
}

void MoreGamesController::OnClick(const std::string& data) {
    Log::InfoFormat("{0}Registered click {1}.", Preamble, data);
    std::shared_ptr<MoreGamesClickCallbackData> parsed;
    try {
        parsed = Serialization::Json::Json::DeserializeFromString<MoreGamesClickCallbackData>(data);
    } catch (...) {
    }
    // A parsing exception is swallowed above and leaves the pointer null, so malformed data and a
    // null result both end here.
    if (!parsed) {
        Log::ErrorFormat("{0}error deserializing callback data {1}.", Preamble, data);
        return;
    }
    Engine::Forget(HandleClick(this, _life, parsed->platformId), "[MoreGamesController]");
    // Clicked is raised even when the app is unknown, since HandleClick only logs that case.
    if (const std::shared_ptr<MoreGames> ad = currentAd) ad->InvokeClick();
}

// Static, with its parameters taken by value, because the coroutine can outlast OnClick and even
// the controller. A reference to the product identifier would dangle once the parsed data is gone.
Engine::Awaitable<void> MoreGamesController::HandleClick(MoreGamesController* self, std::weak_ptr<int> life,
                                                         std::string productId) {
    std::shared_ptr<IAdInfo>* found = self->adInfos.Find(productId);
    if (!found || !*found) {
        Log::ErrorFormat("{0}Could not find click target for {1}.", Preamble, productId);
        co_return;
    }
    // Own the entry from here on: SetMoreGamesData may replace adInfos during the await, which
    // would leave the found pointer dangling.
    const std::shared_ptr<IAdInfo> adInfo = *found;
    CrossPromoService* service = self->Service();
    IAdFilter* filter = service ? service->AdFilter() : nullptr;
    // Refreshed before the click is carried out, so the target sees the present state rather than
    // the one from when the data arrived. Without a filter the app counts as not installed.
    adInfo->SetIsInstalled(filter ? !filter->IsTargetAppNotInstalled(AdFilterArgs(productId, productId)) : false);
    std::exception_ptr failure;
    try {
        Log::InfoFormat("{0}Will await HandleClick {1}.", Preamble, productId);
        // The local pointer keeps the target alive across the await, even if the controller is
        // given another one meanwhile.
        const std::shared_ptr<IClickTarget> target = self->clickTarget;
        if (!target) throw InvalidOperationException("No click target.");
        const bool clicked = co_await target->ExecuteClick(AdUnit::MoreGames, adInfo);
        // This has to come before the first use of self after the await, as the controller may be
        // gone by then.
        if (life.expired()) co_return;
        if (clicked) adInfo->SetAlreadyClicked(true);
        // Looked up afresh because the map may have changed during the await. If new data no
        // longer holds the app, it is added back along with its clicked state.
        if (std::shared_ptr<IAdInfo>* kept = self->adInfos.Find(productId))
            *kept = adInfo;
        else
            self->adInfos.Add(productId, adInfo);
    } catch (...) {
        failure = std::current_exception();
    }
    // Also reached when the target throws after the controller is gone, so this part must use only
    // the coroutine's own values and no member through self.
    if (failure) {
        std::string typeName;
        const std::string message = ErrorText(failure, typeName);
        Log::ErrorFormat("{0}Exception of type {1} message {2} when calling HandleClickTracking for product {3}.",
                         Preamble, typeName, message, productId);
    }
}

void MoreGamesController::OnImpression(const std::string& data) {
    Log::InfoFormat("{0}Registered impression {1}.", Preamble, data);
    std::shared_ptr<MoreGamesImpressionCallbackData> parsed;
    try {
        parsed = Serialization::Json::Json::DeserializeFromString<MoreGamesImpressionCallbackData>(data);
    } catch (...) {
    }
    if (!parsed) {
        Log::ErrorFormat("{0}Encountered error deserializing callback data {1}.", Preamble, data);
        return;
    }
    const std::vector<std::string>& ids = parsed->platformIds;
    Log::InfoFormat("{0}Impression data count = {1} first item {2}.", Preamble, static_cast<int>(ids.size()),
                    ids.empty() ? std::string() : ids.front());
    for (const std::string& id : ids) {
        // The try block sits inside the loop so that a failure for one app does not keep the
        // remaining ones from being reported.
        try {
            std::shared_ptr<IAdInfo>* found = adInfos.Find(id);
            if (!found || !*found) {
                Log::ErrorFormat("{0}Could not find analytics data for {1}.", Preamble, id);
                continue;
            }
            const std::shared_ptr<IAdInfo> info = *found;
            // Each info object is reported once: for the identifiers A, B, A the second A is
            // skipped, and so is an app that a later event names again.
            if (info->AlreadyImpressed()) continue;
            if (CrossPromoService* running = Service()) running->ExecuteImpression(info, info->Impressions(), false);
            // Marked only after the call has returned, so an app whose call throws stays unmarked
            // and is tried again at the next event.
            info->SetAlreadyImpressed(true);
        } catch (...) {
            std::string typeName;
            const std::string message = ErrorText(std::current_exception(), typeName);
            Log::ErrorFormat("{0}Exception of type {1} message {2} when calling HandleImpressionTracking {3}.",
                             Preamble, typeName, message, id);
        }
    }
}

} // namespace Vantrel::CrossPromo
