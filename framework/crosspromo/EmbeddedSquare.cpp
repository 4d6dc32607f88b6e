/*
 * Plays a campaign's video into a render texture and replaces it in place with further creations
 * until the square is hidden. Show checks and stores its arguments, then reaches ShowInternal on
 * the main thread, which sets up one player and reuses it for later creations. The end of a video,
 * or a click, can lead to Next, which takes the content of a newly requested ad into this same
 * object and runs ShowInternal again. Hide is final: it sets isDestroyed, which the other steps
 * test. Deferred work holds weak pointers, so the square has to be owned by a shared_ptr.
 */
#include "framework/crosspromo/EmbeddedSquare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoPlayer.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/TrackingEvents.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <exception>
#include <limits>

namespace Vantrel::CrossPromo {

ENGINE_REFLECT_BASES(EmbeddedSquare, "Vantrel.CrossPromo.EmbeddedSquare", BASES(IAd));

namespace {

CrossPromoService* Service() { return CoreSeam::GetService<CrossPromoService>(); }

// An exception_ptr gives no direct access to its message, so the error is thrown again here and
// caught by type. The pointer must not be null.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

// The info moves into one shared object, which DisplayedAdInfo() hands out and the service
// receives, so a flag set on it is seen by every holder. The loop handler is built once and kept,
// so that the same delegate can be added and removed later.
EmbeddedSquare::EmbeddedSquare(std::string assetUrl_, bool isVideo_, CrossPromo::DisplayedAdInfo adInfo)
    : assetUrl(std::move(assetUrl_)), isVideo(isVideo_),
      currentlyDisplayedAdInfo(std::make_shared<CrossPromo::DisplayedAdInfo>(std::move(adInfo))),
      loopPointHandler(this, &EmbeddedSquare::OnLoopPointReached) {}

// The handler points at this object, while the player belongs to the host and can outlive the
// square; without this removal the next loop point would call into a destroyed object.
EmbeddedSquare::~EmbeddedSquare() {
    if (Engine::VideoPlayer* player = videoPlayer.get()) player->loopPointReached -= loopPointHandler;
}

Engine::VideoPlayer* EmbeddedSquare::VideoPlayer() const { return videoPlayer.get(); }

// Reports the misuse as well as answering, so callers need no message of their own, but they must
// still stop on false.
bool EmbeddedSquare::CanBeUsed() const {
    if (!isDestroyed) return true;
    Exceptions::Throw(InvalidOperationException(
        "This ad is disposed and should no longer be used. Request new ad through the service."));
    return false;
}

void EmbeddedSquare::Show() {
    Exceptions::Throw(NotSupportedException(
        "An embedded square needs a render texture and a host: cast the ad to EmbeddedSquare and call "
        "Show(targetTexture, host, hideElementDisplayingAdHandler)."));
}

void EmbeddedSquare::Show(std::shared_ptr<Engine::RenderTexture> targetTexture, Engine::GameObject* hostObject,
                          HideHandler hideElementDisplayingAdHandler) {
    if (!CanBeUsed()) {
        showFailed.Invoke();
        return;
    }
    // Nothing is stored until all three arguments have passed, so a rejected call leaves an
    // earlier target, host and handler as they were.
    if (!hideElementDisplayingAdHandler) {
        Exceptions::Throw(ArgumentNullException("hideElementDisplayingAdHandler"));
        return;
    }
    if (!hostObject) {
        Exceptions::Throw(ArgumentNullException("host"));
        return;
    }
    if (!targetTexture) {
        Exceptions::Throw(ArgumentNullException("targetTexture"));
        return;
    }
    hideElementDisplayingAd = std::move(hideElementDisplayingAdHandler);
    renderTexture = std::move(targetTexture);
    host = Engine::Ref<Engine::GameObject>(hostObject);
    if (Utility::ThreadUtility::IsMainThread()) {
        ShowInternal();
        return;
    }
    // The queued call does not keep the square alive: if its last owner lets go first, nothing is
    // shown.
    std::weak_ptr<EmbeddedSquare> weak = weak_from_this();
    Utility::ThreadUtility::ExecuteOnMainThread([weak] {
        if (auto square = weak.lock()) square->ShowInternal();
    });
}

void EmbeddedSquare::ShowInternal() {
    // Checked again because the square may have been hidden between Show and this queued call.
    if (isDestroyed) return;
    // Only the first creation adds a component; those brought in by Next play on the same player.
    if (!videoPlayer) {
        Engine::GameObject* hostObject = host.get();
        if (!hostObject) return;
        videoPlayer = Engine::Ref<Engine::VideoPlayer>(hostObject->AddComponent<Engine::VideoPlayer>());
    }
    Engine::VideoPlayer* player = videoPlayer.get();
    player->SetRenderMode(Engine::VideoRenderMode::RenderTexture);
    player->SetTargetTexture(renderTexture);
    player->SetAudioOutputMode(Engine::VideoAudioOutputMode::None);
    // Removing before adding leaves exactly one subscription however often this runs; two would
    // make a single video end advance twice.
    player->loopPointReached -= loopPointHandler;
    player->loopPointReached += loopPointHandler;
    // Loops only in manual mode with looping on. With the defaults (true, true) this gives false:
    // the video plays once and its end brings the next one. With both off it also plays once, and
    // its end hides the square.
    player->SetIsLooping(!AutoDisplayNextCreation && LoopCreationInManualMode);
    player->SetUrl(assetUrl);
    // Raised for each creation, not just the first, and before the impression is reported.
    shown.Invoke();
    Log::Info("[CP] Show embedded square with promoted app id " + currentlyDisplayedAdInfo->PromotedAppId() + ".");
    if (AutoExecuteImpression) ExecuteImpression();
}

void EmbeddedSquare::ExecuteImpression() {
    if (CrossPromoService* service = Service())
        service->ExecuteImpression(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo, true);
}

void EmbeddedSquare::OnLoopPointReached(Engine::VideoPlayer* player) {
    // Next and Hide can run the hide handler, which may release the last owner; this reference
    // keeps the members valid until the method returns.
    const std::shared_ptr<EmbeddedSquare> keepAlive = weak_from_this().lock();
    // One end per creation is enough: ShowInternal subscribes again if another follows. In manual
    // looping the player repeats by itself and needs no more calls.
    if (player) player->loopPointReached -= loopPointHandler;
    if (AutoDisplayNextCreation) {
        Next();
    } else if (!LoopCreationInManualMode) {
        Log::Info("[CP] No ad is available for embedded square.");
        Hide();
    }
}

void EmbeddedSquare::Next() {
    Log::Info("[CP] Attempt to create the next ad in Embedded square.");
    if (!CanBeUsed()) {
        showFailed.Invoke();
        return;
    }
    CrossPromoService* service = Service();
    // A missing service gives a null ad, which then takes the same path as a placement with
    // nothing ready: the square hides.
    const std::shared_ptr<IAd> ad =
        service ? service->GetAd(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo->PlacementIdentifier()) : nullptr;
    const auto next = std::dynamic_pointer_cast<EmbeddedSquare>(ad);
    if (!next) {
        Log::Info("[CP] No ad is available for embedded square.");
        Hide();
        return;
    }
    // Only the content and its info are taken over. Events, host, texture and mode flags stay, so
    // subscribers keep listening to the same square, while an info object fetched earlier still
    // describes the previous ad.
    assetUrl = next->assetUrl;
    isVideo = next->isVideo;
    currentlyDisplayedAdInfo = next->currentlyDisplayedAdInfo;
    ShowInternal();
}

void EmbeddedSquare::DelayedNext(float delaySeconds) {
    if (delaySeconds < 0.0f) Log::Warning("[CP] Delay has been set to be less than 0!");
    // denorm_min is the smallest positive float, so this is true for zero and below. A delay of
    // 1.5 goes on as 1500 ms; 0.0004 is cut to 0 ms but still takes the delayed path.
    if (delaySeconds < std::numeric_limits<float>::denorm_min()) {
        Next();
        return;
    }
    Engine::Forget(NextAfter(weak_from_this(), static_cast<int>(delaySeconds * 1000.0f)), "[CP]");
}

// Static, with a weak pointer, so a pending delay does not prolong the square's life. Whatever
// fails in the wait or in Next is reported as an InvalidOperationException.
Engine::Awaitable<void> EmbeddedSquare::NextAfter(std::weak_ptr<EmbeddedSquare> square, int milliseconds) {
    std::exception_ptr failure;
    try {
        co_await Engine::Delay(milliseconds);
        if (auto self = square.lock()) self->Next();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Exceptions::Throw(InvalidOperationException(e.what()));
        } catch (...) {
            Exceptions::Throw(InvalidOperationException("The delayed next creation failed."));
        }
    }
}

void EmbeddedSquare::Click() {
    const std::shared_ptr<EmbeddedSquare> keepAlive = weak_from_this().lock();
    try {
        if (isDestroyed) {
            // Called for its report alone; the answer is already known.
            CanBeUsed();
            return;
        }
        // While a click is still being carried out, further ones are dropped whole: no second
        // report and no Clicked event.
        if (currentClickTask) return;
        CrossPromoService* service = Service();
        if (service) currentClickTask = service->ExecuteClickAsync(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo);

        const std::shared_ptr<Config::Config> config = CoreSeam::Config();
        const auto node =
            config ? config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr;
        if (!node) Log::Error("[CP] The \"CrossPromo\" configuration is missing: the click shows the next video.");

        // WaitForClick clears currentClickTask when the task ends, which is what lets the square
        // take clicks again. Without a service there is no task, so nothing blocks the next click.
        if (currentClickTask) Engine::Forget(WaitForClick(weak_from_this(), *currentClickTask), "[CP]");
        clicked.Invoke();

        // These values stand when the configuration node is missing: next video, no delay.
        float delay = 0.0f;
        EmbeddedSquareBehaviourOnClick behaviour = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
        if (node) {
            behaviour = node->embeddedSquareConfiguration.behaviourOnClick;
            delay = node->embeddedSquareConfiguration.nextVideoDelay;
        }
        switch (behaviour) {
        case EmbeddedSquareBehaviourOnClick::DoNothing:
            return;
        case EmbeddedSquareBehaviourOnClick::Hide:
            Hide();
            return;
        case EmbeddedSquareBehaviourOnClick::ShowNextVideo:
            break;
        default:
            Exceptions::Throw(ArgumentOutOfRangeException("behaviourOnClick", std::to_string(static_cast<int>(behaviour))));
            return;
        }
        // The switch happens on the next click: this one has already been raised.
        if (nextOnClick) clicked -= *nextOnClick;
        std::weak_ptr<EmbeddedSquare> weak = weak_from_this();
        // Runs once: it takes itself off the event before moving on. Click 1 adds it, click 2
        // raises Clicked and so triggers it, then adds a new one. The capture is weak because the
        // square's own event stores the delegate, and a strong one would keep the square alive
        // through itself.
        nextOnClick = Engine::Delegate<void()>([weak, delay] {
            auto self = weak.lock();
            if (!self) return;
            if (self->nextOnClick) {
                self->clicked -= *self->nextOnClick;
                self->nextOnClick.reset();
            }
            self->DelayedNext(delay);
        });
        clicked += *nextOnClick;
    } catch (const std::exception& e) {
        Log::ErrorFormat("[CP] Exception during click.\n{0}", std::string(e.what()));
    }
}

Engine::Awaitable<void> EmbeddedSquare::WaitForClick(std::weak_ptr<EmbeddedSquare> square, Engine::Awaitable<bool> task) {
    std::exception_ptr failure;
    bool clickedThrough = false;
    try {
        clickedThrough = co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    // Locked only after the wait, so a slow click does not hold a square that everyone else has
    // released.
    auto self = square.lock();
    if (failure) {
        Log::WarningFormat("[CP] Waiting for click task failed: {0}.", ErrorText(failure));
        // Cleared all the same, so that the square takes later clicks.
        if (self) self->currentClickTask.reset();
        co_return;
    }
    if (!self) co_return;
    // The task's result decides the flag, not the tap: a click that yields false writes false.
    self->currentlyDisplayedAdInfo->SetAlreadyClicked(clickedThrough);
    self->currentClickTask.reset();
}

void EmbeddedSquare::Hide() {
    if (!CanBeUsed()) return;
    // The hide handler may drop the last owner of this square.
    const std::shared_ptr<EmbeddedSquare> keepAlive = weak_from_this().lock();
    // Set before any callback, so a hide handler that calls Hide or Destroy again is turned away
    // by CanBeUsed instead of starting a second teardown.
    isDestroyed = true;
    if (Engine::VideoPlayer* player = videoPlayer.get()) {
        player->loopPointReached -= loopPointHandler;
        player->Stop();
        Engine::Object::Destroy(player);
    }
    videoPlayer = {};
    if (hideElementDisplayingAd) hideElementDisplayingAd(*this);
    host = {};
    renderTexture.reset();
    // Subscribers hear this once and are then dropped. The hide handler is released only after it
    // has returned, since clearing it from within its own call would destroy a running function.
    hidden.Invoke();
    hidden.Clear();
    hideElementDisplayingAd = nullptr;
    Log::Info("[CP] Hiding embedded square.");
}

void EmbeddedSquare::Impress() {
    // With automatic impressions on, ShowInternal has already reported this creation, and a manual
    // call would count it twice.
    if (!CanBeUsed() || AutoExecuteImpression) return;
    ExecuteImpression();
}

void EmbeddedSquare::AddTrackingParam(const std::string& key, const std::string& value) {
    // Without a tracking object the parameter is dropped silently.
    if (currentlyDisplayedAdInfo->trackingEvents) currentlyDisplayedAdInfo->trackingEvents->AddParameter(key, value);
}

} // namespace Vantrel::CrossPromo
