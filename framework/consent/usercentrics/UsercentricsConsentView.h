#pragma once

#include "framework/consent/IConsentView.h"
#include "framework/consent/usercentrics/UsercentricsNativeProxyWrapper.h"

#include <memory>
#include <optional>

namespace Vantrel::Privacy::Usercentrics {

// The legal consent view: the consent platform's first layer (when the platform or the configuration
// asks for it, else the stored choices at once) and its second layer for changing earlier choices.
class UsercentricsConsentView final : public IConsentView {
public:
    static constexpr const char* BusyShowError =
        "UsercentricsConsentView is unable to show consent view, this instance is already busy showing another view.";
    static constexpr const char* BusyManagementError =
        "UsercentricsConsentView is unable to show consent management view, this instance is already busy showing "
        "another view.";

    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    Engine::Awaitable<ConsentViewResult> Show() override;
    Engine::Awaitable<ConsentViewResult> ShowLegalConsentManagement() override;
    void ReinitializeConsent();

private:
    UsercentricsNativeProxyWrapper& NativeProxy();
    Engine::Awaitable<ConsentViewResult> Request(const char* info, const char* busyError, bool secondLayer);

    std::unique_ptr<UsercentricsNativeProxyWrapper> _lazyNativeProxy;
    std::optional<Engine::CompletionSource<ConsentViewResult>> _taskCompletionSource;
};

} // namespace Vantrel::Privacy::Usercentrics
