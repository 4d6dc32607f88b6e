#include "game/online/MatchClient.h"

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/core/DateTimeManager.h"
#include "game/online/MatchClientConfig.h"

#include <atomic>
#include <memory>

namespace Game {

namespace {
std::atomic<bool> g_offlineReported{false};
}

void MatchClient::GetTime(Success onSuccess, Failure onError) {
    const auto config =
        Vantrel::CoreSeam::GetConfig().GetConfigNode<MatchClientConfig>(MatchClientConfig::ConfigKey);
    const std::string url = config ? config->timeUrl : std::string();
    if (url.empty()) {
        if (!g_offlineReported.exchange(true))
            Engine::Debug::Log("[match] No match service address is set; the server time is not requested");
        if (onError) onError({"No match service address is set", 0});
        return;
    }
    Engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = config->timeoutSeconds;
    Engine::HttpClient::Send(
        std::move(request), [onSuccess = std::move(onSuccess),
                             onError = std::move(onError)](const Engine::HttpResponse& response) {
            if (response.IsNetworkError()) {
                if (onError) onError({response.errorMessage, 0});
            } else if (response.statusCode < 200 || response.statusCode >= 300) {
                if (onError) onError({"HTTP " + std::to_string(response.statusCode), response.statusCode});
            } else if (onSuccess) {
                onSuccess(std::string(response.BodyText()));
            }
        });
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kMatchClientHooksFilled = [] {
    DateTimeManager::RequestServerTime = [](std::function<void(const std::string&)> onAnswer,
                                            std::function<void()> onError) {
        MatchClient::GetTime(std::move(onAnswer), [onError = std::move(onError)](const RequestError&) { onError(); });
    };
    return true;
}();
} // namespace

} // namespace Game
