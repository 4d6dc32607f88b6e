/*
 * Turns the device's advertising identifier setting into a consent answer without showing
 * anything: Show awaits the running advertising identifier service and wraps its status in a
 * single consent.
 */
#include "framework/consent/AdvertisingIdentifierConsentView.h"

#include "engine/core/Reflect.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/NotImplementedException.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Privacy {

ENGINE_REFLECT_BASES(AdvertisingIdentifierConsentView, "Vantrel.Privacy.AdvertisingIdentifierConsentView",
                     BASES(IConsentView));

Engine::Awaitable<ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
    auto* service = CoreSeam::GetService<AdvertisingId::IAdvertisingIdService>();
    if (service == nullptr) throw InvalidOperationException("No advertising identifier service is running.");
    const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
    // The service identifier is empty because this answer belongs to the device, so ConsentService
    // reports it through its events but does not store it.
    co_return ConsentViewResult(std::vector<Consent>{Consent(ConsentType::AdvertisingIdentifier, "", info.ConsentStatus)});
}

Engine::Awaitable<ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
    throw NotImplementedException();
    // Its presence makes the function a coroutine, so the exception goes to the awaitable's
    // promise.
    co_return ConsentViewResult();
}

} // namespace Vantrel::Privacy
