/*
 * Declares the calls only, with no state of its own. Results come back in two ways: the events
 * announce changes of the SDK and its views, while log-in, Graph, share and invite calls take a
 * callback for their own result. The log calls return nothing, so a caller cannot learn from them
 * whether an event was accepted.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/analytics/facebook/FacebookResults.h"
#include "framework/kernel/plugins/HttpMethod.h"
#include "framework/kernel/services/ICoreService.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Facebook {

// Event parameters: a JSON object of texts and numbers.
using FbParameters = Sdk::Social::Parameters;
using FormMap = std::vector<std::pair<std::string, std::string>>;

// The social network's SDK for the rest of the framework: app events, purchases, log-in and requests.
class IFacebookService : public virtual ICoreService {
public:
    // The events are returned as non-const references so that callers can add handlers and later
    // take them out of the same object.
    virtual Engine::Event<>& SdkInitialized() = 0;
    virtual Engine::Event<>& ViewWillShow() = 0;
    virtual Engine::Event<>& ViewClosed() = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void InitializeSdk() = 0;
    // The callback gets the result by const reference, so code that needs it after the callback
    // returns should keep a copy.
    virtual void FacebookLogin(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> callback) = 0;
    virtual void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                               std::function<void(const LoginResult&)> callback) = 0;
    virtual void FacebookLogout() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    // An empty valueToSum means that no value is given, which differs from passing 0.0f.
    virtual void LogEvent(const std::string& name, std::optional<float> valueToSum, const FbParameters& parameters) = 0;
    virtual void LogPurchase(float value, const std::string& currency) = 0;
    virtual void LogPurchase(float value, const std::string& currency, const FbParameters& parameters) = 0;
    virtual void LogLevelEvent(int level) = 0;
    virtual void LogCompletedTutorial(const std::string& contentId, bool success) = 0;
    virtual void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) = 0;
    virtual void GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method,
                              std::function<void(const GraphApiResult&)> callback) = 0;
    // The form is a list of pairs, not a map: it keeps the order of its fields and can hold the
    // same name twice.
    virtual void GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method, const FormMap& form,
                              std::function<void(const GraphApiResult&)> callback) = 0;
    virtual void ShareLink(const std::string& url, std::function<void(const ShareResult&)> callback) = 0;
    virtual void Invite(const std::string& message, std::function<void(const InviteResult&)> callback) = 0;
};

} // namespace Vantrel::Facebook
