/*
 * Runs the configured consent views and passes their answers on. Initialize turns the config
 * entries into a sorted view list and starts the automatic ask; AskForConsentAsync shows the
 * matching views one after another and hands the gathered answers to ApplyConsentChange, which
 * stores those with a service identifier and raises the events. The advertising identifier status
 * is not stored here but read from its own service on request. Both asking and consent management
 * take a token from _lifetime before they wait, so a view that ends after Deinitialize changes
 * nothing.
 */
#include "framework/consent/ConsentService.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/consent/IConsentConsumer.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <climits>

namespace Vantrel::Privacy {

// GetOrCreateConsentViewInfo compares configured classes with this interface through reflection.
ENGINE_REFLECT_INTERFACE(IConsentView, "Vantrel.Privacy.IConsentView");
ENGINE_REFLECT_INTERFACE(IConsentConsumer, "Vantrel.Privacy.IConsentConsumer");
ENGINE_REFLECT_INTERFACE(IConsentService, "Vantrel.Privacy.IConsentService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));
ENGINE_REFLECT_BASES(ConsentService, "Vantrel.Privacy.ConsentService", BASES(CoreService, IConsentService),
                     ATTR(RequiredServicesAttribute()));

namespace {

constexpr const char* ServiceName = "ConsentService";
constexpr const char* NodeName = "ConsentConfigNode";
constexpr const char* AskName = "AskForConsentAsync";

std::string ShortName(const Engine::TypeInfo* type) { return type ? std::string(type->Name()) : std::string(); }

} // namespace

// Gives null when no type is set; callers check for null and throw.
std::unique_ptr<IConsentView> ConsentViewInfo::CreateInstance() const {
    return consentViewType ? consentViewType->CreateAs<IConsentView>() : nullptr;
}

ConsentService::ConsentService() : _automaticAsk(Engine::CompletedTask()) {
    // Leaves the two single types, Legal and AdvertisingIdentifier, which are the arguments
    // GetConsents accepts.
    for (ConsentType type : {ConsentType::None, ConsentType::Legal, ConsentType::AdvertisingIdentifier, ConsentType::All})
        if (type != ConsentType::None && type != ConsentType::All) _consentTypeValues.push_back(type);
}

// A resumed wait checks the token held in its own coroutine frame, so it can tell that the service
// is gone without reading a member.
ConsentService::~ConsentService() { _lifetime.Cancel(); }

void ConsentService::Initialize() {
    Config::Config& config = CoreSeam::GetConfig();
    _configNode = config.GetDeserializedPropertyTree<Configuration::ConsentConfigNode>(
        Configuration::ConsentConfigNode::ConfigKey);
    // The default node keeps _configNode usable for the methods that read its entries.
    if (!_configNode) _configNode = std::make_shared<Configuration::ConsentConfigNode>();
    // Without the section the service still starts, but with no views and no supported types, so
    // an ask for Legal or AdvertisingIdentifier fails as unsupported.
    if (!config.ContainsPropertyTreeKey(Configuration::ConsentConfigNode::ConfigKey)) {
        Log::ErrorFormat("'{0}' is not set up. This is required for {1} to work.", NodeName, ServiceName);
        return;
    }
    // The views come first because the automatic ask checks _supportedConsentTypes and walks the
    // list built here.
    CreateViewsInfos();
    _automaticAsk = AskForConsentAutomatically();
}

void ConsentService::Deinitialize() {
    // Asks still waiting on a view end cancelled and apply nothing.
    _lifetime.Cancel();
    // A cancelled source stays cancelled, so asks after a restart need a new one. Stored consents
    // are not cleared here and can still be queried after the stop.
    _lifetime = Engine::CancellationSource();
    _consentViewInfos.clear();
    _supportedConsentTypes = ConsentType::None;
    _didAskForConsent.clear();
}

// Entries naming the same view class are merged into one info: Legal (1) and AdvertisingIdentifier
// (2) on one class give All (3), and an ask shows that view once. Entries without a usable class
// are skipped and add nothing to the supported types.
void ConsentService::CreateViewsInfos() {
    std::map<std::string, std::size_t> byName;
    _consentViewInfos.clear();
    for (const auto& entry : _configNode->consentTypeViewConfigurations) {
        ConsentViewInfo* info = GetOrCreateConsentViewInfo(entry.consentViewTypeName, byName);
        if (!info) continue;
        info->consentType |= entry.consentType;
        _supportedConsentTypes |= entry.consentType;
    }
    // Legal views come before advertising identifier views, and the stable sort keeps the
    // configured order within one priority. The indexes in byName no longer hold after this, so it
    // must stay the last step.
    std::stable_sort(_consentViewInfos.begin(), _consentViewInfos.end(), [](const auto& a, const auto& b) {
        return GetPriorityIndex(a.consentType) < GetPriorityIndex(b.consentType);
    });
}

// The result points into _consentViewInfos and holds only until the next view is added, as growth
// may move the elements. For the same reason byName keeps indexes instead of pointers.
ConsentViewInfo* ConsentService::GetOrCreateConsentViewInfo(const std::string& typeName,
                                                           std::map<std::string, std::size_t>& byName) {
    if (typeName.empty()) return nullptr;
    if (auto found = byName.find(typeName); found != byName.end()) return &_consentViewInfos[found->second];
    const Engine::TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    // Only a registered class that is a consent view and can be created is taken.
    if (!type || !Utility::ReflectionUtility::InheritsOrImplements(type, Engine::TypeOf<IConsentView>()) ||
        type->IsInterface() || type->IsAbstract()) {
        Log::ErrorFormat("{0} consent view type '{1}' not found. Check '{2}'.", ServiceName, typeName, NodeName);
        return nullptr;
    }
    byName.emplace(typeName, _consentViewInfos.size());
    _consentViewInfos.push_back({type, ConsentType::None});
    return &_consentViewInfos.back();
}

// The first shared priority decides: Legal and All give 0, AdvertisingIdentifier gives 1, and None
// matches nothing and sorts last.
int ConsentService::GetPriorityIndex(ConsentType type) {
    for (std::size_t i = 0; i < ConsentPriority.size(); ++i)
        if (SharesAny(ConsentPriority[i], type)) return static_cast<int>(i);
    return INT_MAX;
}

Engine::Awaitable<void> ConsentService::AskForConsentAutomatically() {
    Log::InfoFormat("{0} {1}", ServiceName, "AskForConsentAutomatically");
    ConsentType automatic = ConsentType::None;
    // Entries without a view name are left out because one unsupported type would make
    // AskForConsentAsync refuse the whole request.
    for (const auto& entry : _configNode->consentTypeViewConfigurations)
        if (entry.askForConsentAutomatically && !entry.consentViewTypeName.empty()) automatic |= entry.consentType;
    if (automatic == ConsentType::None) co_return;
    // Detached from the start: a failing view is logged here, never thrown into the frame loop.
    std::string failure;
    // A cancelled ask only means that the service stopped during the wait, so it leaves the
    // failure text empty and nothing is logged.
    try {
        co_await AskForConsentAsync(automatic);
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) Log::ErrorFormat("{0} {1} failed: {2}", ServiceName, "AskForConsentAutomatically", failure);
}

Engine::Awaitable<ConsentViewResult> ConsentService::AskForConsentAsync(ConsentType consentType) {
    std::vector<Consent> collected;
    ConsentViewResult::ErrorMap errors;
    // A partly supported request is refused as a whole before any view is shown. Asking for All
    // (3) with only Legal (1) supported logs 3 & ~1 = 2, AdvertisingIdentifier, as the missing
    // type.
    if (!Contains(_supportedConsentTypes, consentType)) {
        Log::ErrorFormat("{0} {1} unable to ask for consent of type '{2}'. Supported consent types are '{3}'. "
                         "Configure consent views for missing types in '{4}'.",
                         ServiceName, AskName, ToString(consentType & ~_supportedConsentTypes),
                         ToString(_supportedConsentTypes), NodeName);
        const std::string error = "Unable to ask for consent. Unsupported consent type.";
        _askForConsentFailed(error);
        co_return ConsentViewResult(error);
    }
    // Taken before the first wait, because Deinitialize replaces _lifetime and a token fetched
    // afterwards would come from the new, uncancelled source.
    const Engine::CancellationToken alive = _lifetime.Token();
    // The list may change while a view is shown (a restart): walk a copy.
    const std::vector<ConsentViewInfo> infos = _consentViewInfos;
    for (const ConsentViewInfo& info : infos) {
        // One shared type is enough, and the view then runs for everything it is configured for:
        // an ask for Legal also shows a view set up for All.
        if (!SharesAny(info.consentType, consentType)) continue;
        const std::string viewName = ShortName(info.consentViewType);
        Log::InfoFormat("{0} {1} for type {2} using view {3}.", ServiceName, AskName, ToString(info.consentType),
                        viewName);
        std::unique_ptr<IConsentView> view = info.CreateInstance();
        if (!view) throw std::runtime_error("Consent view '" + viewName + "' could not be created.");
        const ConsentType viewTypes = view->SupportedConsentTypes();
        // The view must support every type configured for it. All (3) on a view that supports only
        // AdvertisingIdentifier (2) gives 3 & 2 = 2, which differs from 3, and Legal is logged as
        // unsupported. This ends the whole ask, while an error from a shown view is only recorded
        // and the loop goes on.
        if ((info.consentType & viewTypes) != info.consentType) {
            Log::ErrorFormat("{0} {1} '{2}' does not support consent types '{3}'. Asking for consent type '{4}' "
                             "failed. Fix configuration in '{5}'.",
                             ServiceName, AskName, viewName, ToString(info.consentType & ~viewTypes),
                             ToString(info.consentType), NodeName);
            const std::string error = "Configuration error. Invalid consent type for view.";
            _askForConsentFailed(error);
            co_return ConsentViewResult(error);
        }
        // Marked before the view is shown, so DidAskForConsent is already true while the player is
        // still deciding. The marks follow the types the view supports, not just the configured
        // ones.
        for (ConsentType element : ConsentPriority)
            if (Contains(viewTypes, element)) _didAskForConsent[element] = true;

        ConsentViewResult result = co_await view->Show();
        // Must come before any member is used again, since the service may have been stopped or
        // destroyed during the wait.
        if (alive.IsCancellationRequested()) throw Engine::OperationCanceled();

        if (Log::CanDisplayLog(FilteredLogger::Severity::Info)) {
            std::string line = "ConsentService AskForConsentAsync for type " + ToString(info.consentType) +
                               " using view " + viewName + ". Result is ";
            if (result.Error().empty()) {
                if (result.Consents())
                    for (const Consent& consent : *result.Consents())
                        line += "\n" + ToString(consent.Type()) + " : " + consent.ServiceIdentifier() + " : " +
                                ToString(consent.Status());
            } else {
                line += "an error: '" + result.Error() + "'.";
            }
            Log::Info(line);
        }
        // Answers count only when the view reports no error. Otherwise the text is raised at once
        // and kept under the view's combined configured types, and any consents in that result are
        // ignored.
        if (result.Error().empty()) {
            if (result.Consents()) collected.insert(collected.end(), result.Consents()->begin(), result.Consents()->end());
        } else {
            _askForConsentFailed(result.Error());
            errors[info.consentType] = result.Error();
        }
    }
    // Applied once after the last view, so ConsentChanged is raised once per type for the ask and
    // not once per view. Answers from views that succeeded are applied even when another view
    // reported an error.
    ApplyConsentChange(collected);
    if (errors.empty()) co_return ConsentViewResult(std::move(collected));
    co_return ConsentViewResult(std::move(collected), "Error while showing consents in at least one consent view.",
                                std::move(errors));
}

Engine::Awaitable<ConsentViewResult> ConsentService::OpenConsentManagementAsync() {
    const ConsentViewInfo* legal = nullptr;
    for (const ConsentViewInfo& info : _consentViewInfos) {
        // An exact match: a view configured for All is not used for consent management.
        if (info.consentType == ConsentType::Legal) {
            legal = &info;
            break;
        }
    }
    if (!legal) co_return ConsentViewResult("Unable to open consent management: legal consent view is not configured.");
    const Engine::CancellationToken alive = _lifetime.Token();
    // The info is not touched after the wait below, because a restart may clear the list it points
    // into. The view itself belongs to this coroutine and lives until the wait ends.
    std::unique_ptr<IConsentView> view = legal->CreateInstance();
    if (!view) throw std::runtime_error("Consent view '" + ShortName(legal->consentViewType) + "' could not be created.");
    ConsentViewResult result = co_await view->ShowLegalConsentManagement();
    if (alive.IsCancellationRequested()) throw Engine::OperationCanceled();
    // An error is left to the caller through the returned result; AskForConsentFailed is not
    // raised here.
    if (result.Error().empty() && result.Consents()) ApplyConsentChange(*result.Consents());
    co_return result;
}

// Each answer is stored before its event, so a handler that calls GetConsentStatus sees the new
// value. Two Legal answers for different services raise ConsentStatusChanged twice, then
// ConsentChanged once for Legal, when the whole batch is in place.
void ConsentService::ApplyConsentChange(const std::vector<Consent>& consents) {
    std::vector<ConsentType> types;
    for (const Consent& consent : consents) {
        if (std::find(types.begin(), types.end(), consent.Type()) == types.end()) types.push_back(consent.Type());
        if (!consent.ServiceIdentifier().empty()) {
            // A repeated identifier replaces the earlier answer but keeps its place in
            // _consentOrder, which therefore holds no duplicates.
            auto [it, inserted] = _consents.insert_or_assign(consent.ServiceIdentifier(), consent);
            if (inserted) _consentOrder.push_back(consent.ServiceIdentifier());
        }
        _consentStatusChanged(consent.Type(), consent.ServiceIdentifier(), consent.Status());
    }
    for (ConsentType type : types) _consentChanged(type);
}

std::vector<Consent> ConsentService::GetConsents(ConsentType consentType) const {
    // Only a single type is accepted; None and All end in the warning and an empty list.
    if (std::find(_consentTypeValues.begin(), _consentTypeValues.end(), consentType) == _consentTypeValues.end()) {
        Log::WarningFormat("{0} {1} invalid '{2}'. {1} method does not support '{2}' parameter in form of bitmask.",
                           ServiceName, "GetConsents", "consentType");
        return {};
    }
    // Always answers with exactly one consent: Unavailable when an entry for this type names no
    // view, Unknown when no identifier service runs, else the status that service has cached.
    if (consentType == ConsentType::AdvertisingIdentifier) {
        bool unavailable = false;
        if (_configNode)
            for (const auto& entry : _configNode->consentTypeViewConfigurations)
                if (entry.consentType == ConsentType::AdvertisingIdentifier && entry.consentViewTypeName.empty())
                    unavailable = true;
        ConsentStatus status = ConsentStatus::Unavailable;
        if (!unavailable) {
            auto* service = CoreSeam::GetService<AdvertisingId::IAdvertisingIdService>();
            status = service ? service->GetCachedConsentStatus() : ConsentStatus::Unknown;
        }
        return {Consent(ConsentType::AdvertisingIdentifier, status)};
    }
    std::vector<Consent> result;
    // The map is sorted by identifier, so the separate order list is what returns consents in the
    // order they were first stored.
    for (const std::string& id : _consentOrder) {
        auto it = _consents.find(id);
        if (it != _consents.end() && it->second.Type() == ConsentType::Legal) result.push_back(it->second);
    }
    return result;
}

ConsentStatus ConsentService::GetConsentStatus(std::string_view serviceId) const {
    // The map's transparent comparison lets the string view be looked up without building a
    // string. An identifier with no stored answer counts as Unknown.
    auto it = _consents.find(serviceId);
    return it == _consents.end() ? ConsentStatus::Unknown : it->second.Status();
}

bool ConsentService::DidAskForConsent(ConsentType consentType) const {
    // Without this check None would pass the loop untested and give true. For All, both Legal and
    // AdvertisingIdentifier must have been asked.
    if (consentType == ConsentType::None) return false;
    for (ConsentType element : ConsentPriority) {
        if (!Contains(consentType, element)) continue;
        auto it = _didAskForConsent.find(element);
        if (it == _didAskForConsent.end() || !it->second) return false;
    }
    return true;
}

} // namespace Vantrel::Privacy
