#pragma once

#include "engine/core/CancellationToken.h"
#include "framework/consent/IConsentService.h"
#include "framework/consent/IConsentView.h"
#include "framework/consent/configuration/ConsentConfigNode.h"
#include "framework/kernel/services/CoreService.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Privacy {

// One configured view class and the union of the types its entries assign to it.
struct ConsentViewInfo {
    const Engine::TypeInfo* consentViewType = nullptr;
    ConsentType consentType = ConsentType::None;

    // A fresh view object; every ask and every management request gets its own.
    std::unique_ptr<IConsentView> CreateInstance() const;
};

// Asks for consent through the views of the "consent" section and keeps the answers in memory. It
// stores nothing: each start asks the views again, and the platforms behind them keep the choices.
class ConsentService final : public CoreService, public IConsentService {
public:
    static constexpr std::array<ConsentType, 2> ConsentPriority{ConsentType::Legal, ConsentType::AdvertisingIdentifier};

    ConsentService();
    ~ConsentService() override;

    Engine::Event<ConsentType>& ConsentChanged() override { return _consentChanged; }
    Engine::Event<ConsentType, std::string, ConsentStatus>& ConsentStatusChanged() override {
        return _consentStatusChanged;
    }
    Engine::Event<std::string>& AskForConsentFailed() override { return _askForConsentFailed; }

    std::vector<Consent> GetConsents(ConsentType consentType) const override;
    ConsentStatus GetConsentStatus(std::string_view serviceId) const override;
    bool DidAskForConsent(ConsentType consentType) const override;
    Engine::Awaitable<ConsentViewResult> AskForConsentAsync(ConsentType consentType) override;
    Engine::Awaitable<ConsentViewResult> OpenConsentManagementAsync() override;

    // The automatic ask of the last start (an ended task when none ran).
    const Engine::Awaitable<void>& AutomaticAsk() const { return _automaticAsk; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void CreateViewsInfos();
    ConsentViewInfo* GetOrCreateConsentViewInfo(const std::string& typeName,
                                               std::map<std::string, std::size_t>& byName);
    static int GetPriorityIndex(ConsentType type);
    Engine::Awaitable<void> AskForConsentAutomatically();
    void ApplyConsentChange(const std::vector<Consent>& consents);

    std::vector<ConsentType> _consentTypeValues;
    std::shared_ptr<Configuration::ConsentConfigNode> _configNode;
    std::map<std::string, Consent, std::less<>> _consents;
    std::vector<std::string> _consentOrder; // identifiers in the order they were first stored
    std::vector<ConsentViewInfo> _consentViewInfos;
    ConsentType _supportedConsentTypes = ConsentType::None;
    std::map<ConsentType, bool> _didAskForConsent;
    Engine::Event<ConsentType> _consentChanged;
    Engine::Event<ConsentType, std::string, ConsentStatus> _consentStatusChanged;
    Engine::Event<std::string> _askForConsentFailed;
    // Cancelled when the service stops: a wait it started then ends without touching it.
    Engine::CancellationSource _lifetime;
    Engine::Awaitable<void> _automaticAsk;
};

} // namespace Vantrel::Privacy
