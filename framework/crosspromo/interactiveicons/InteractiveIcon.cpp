/*
 * Runs the life of one icon from showing to destruction. Show builds an IconDisplay, whose
 * callback leads to OnIconDisplayed; that sets the visibility, reports the impression and raises
 * the matching event. Click hands the ad info to the cross-promotion service and waits without
 * keeping the icon alive. Show and Click reach the icon through weak_from_this, so it must be
 * owned by a shared_ptr or their results go nowhere.
 */
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"

#include "engine/core/Reflect.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/TrackingEvents.h"
#include "framework/crosspromo/interactiveicons/IconDisplay.h"
#include "framework/crosspromo/interactiveicons/InteractiveIconsController.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <exception>

namespace Vantrel::CrossPromo::InteractiveIcons {

ENGINE_REFLECT_BASES(InteractiveIcon, "Vantrel.CrossPromo.InteractiveIcons.InteractiveIcon", BASES(IAd));

InteractiveIcon::InteractiveIcon(std::string id_, std::string asset_, CrossPromo::DisplayedAdInfo adInfo_,
                                 std::weak_ptr<IconRegistry> controller_)
    : id(std::move(id_)), asset(std::move(asset_)), adInfo(std::move(adInfo_)), controller(std::move(controller_)) {}

// Defined here because the unique_ptr member needs the full IconDisplay type, which the header
// only declares.
InteractiveIcon::~InteractiveIcon() = default;

std::shared_ptr<IAdInfo> InteractiveIcon::DisplayedAdInfo() const {
    // Hands out a copy, so a later change of alreadyClicked does not show in info fetched earlier.
    return std::make_shared<CrossPromo::DisplayedAdInfo>(adInfo);
}

std::shared_ptr<Engine::Texture2D> InteractiveIcon::Tex() const {
    if (!iconDisplay || !iconDisplay->IsReady()) return nullptr;
    if (iconDisplay->Tex()) return iconDisplay->Tex();
    // Ready without a current texture means that frames exist, so front() is valid here.
    return iconDisplay->Frames().front().texture;
}

void InteractiveIcon::Show() {
    std::weak_ptr<InteractiveIcon> weak = weak_from_this();
    // A repeated Show builds the new display first and then destroys the old one, so a pointer
    // taken from Display() before is dead afterwards.
    iconDisplay = std::make_unique<InteractiveIconsUI::IconDisplay>(
        CoreSeam::EngineHost(), id, asset, [weak](bool success) {
            if (auto self = weak.lock()) self->OnIconDisplayed(success);
        });
}

void InteractiveIcon::OnIconDisplayed(bool success) {
    if (success) {
        // Set before the events, so that a handler asking IsVisible gets the new state.
        isVisible = true;
        Impress();
        shown.Invoke();
    } else {
        isVisible = false;
        showFailed.Invoke();
    }
}

void InteractiveIcon::Click() { Engine::Forget(ClickAsync(weak_from_this()), "[CP]"); }

Engine::Awaitable<void> InteractiveIcon::ClickAsync(std::weak_ptr<InteractiveIcon> icon) {
    std::string failure;
    try {
        auto self = icon.lock();
        if (!self) co_return;
        Log::InfoFormat("CP Interactive icon {0} has been clicked.", self->id);
        CrossPromoService* service = CoreSeam::GetService<CrossPromoService>();
        if (!service) throw InvalidOperationException("The cross-promotion service is not running.");
        auto info = std::make_shared<CrossPromo::DisplayedAdInfo>(self->adInfo);
        // Gives up the strong reference for the wait: the icon can be destroyed meanwhile, which
        // is why the info was copied first. If it is gone afterwards, the result is dropped.
        self.reset();
        const bool result = co_await service->ExecuteClickAsync(AdUnit::InteractiveIcon, info);
        if (auto after = icon.lock()) {
            after->adInfo.alreadyClicked = result;
            // Raised whatever the result was; an exception skips it and ends in the warning below.
            after->clicked.Invoke();
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) Log::WarningFormat("[CP] Exception during click: {0}.", failure);
}

void InteractiveIcon::Hide() {
    if (!isVisible) return;
    // The display and its textures stay loaded, and the test above makes hidden fire once per
    // showing.
    isVisible = false;
    hidden.Invoke();
}

void InteractiveIcon::Destroy() {
    isVisible = false;
    isUnloaded = true;
    // Takes the icon off the live list so its app can be offered again. Unlike Hide, Destroy does
    // not raise hidden.
    if (auto registry = controller.lock()) registry->OnAdUnloaded(id);
    if (iconDisplay) {
        iconDisplay->Dispose();
        iconDisplay.reset();
    }
}

void InteractiveIcon::Impress() {
    if (impressionTracked) return;
    // Set before the service is called, so showing the icon again does not report a second
    // impression.
    impressionTracked = true;
    if (CrossPromoService* service = CoreSeam::GetService<CrossPromoService>())
        service->ExecuteImpression(AdUnit::InteractiveIcon, std::make_shared<CrossPromo::DisplayedAdInfo>(adInfo), false);
}

void InteractiveIcon::AddTrackingParam(const std::string& key, const std::string& value) {
    if (adInfo.trackingEvents) adInfo.trackingEvents->AddParameter(key, value);
}

} // namespace Vantrel::CrossPromo::InteractiveIcons
