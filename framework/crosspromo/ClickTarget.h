#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "engine/net/HttpOperation.h"
#include "framework/crosspromo/IClickTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::CrossPromo {

// The base of the click targets: reports a click to the campaign's click-tracking addresses, following
// their redirects by hand until an address the target takes for the final store page, and opens where
// the tap leads. Only web addresses and the store apps' own links are ever opened. Each target sends
// through a client of its own that never follows redirects; its exchanges end with the target and
// when the application quits. Main thread.
class ClickTarget : public IClickTarget {
public:
    // The settings of the target's own client.
    struct ClientSettings {
        bool followRedirects = false;
        double timeoutSeconds = 100.0;
    };

    // A redirect chain gives up with an error after this many requests.
    static constexpr int MaxRedirectRequests = 10;

    // Raised by every click carried out, with the ad's info.
    static inline Engine::Event<std::shared_ptr<IAdInfo>> Click;

    ClickTarget();
    ~ClickTarget() override;
    ClickTarget(const ClickTarget&) = delete;
    ClickTarget& operator=(const ClickTarget&) = delete;

    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                         std::vector<std::string> trackingEndpoints) override;

    // Whether an address is the final store address at which a redirect chain stops.
    virtual bool MatchStoreUrl(const std::string& url) const = 0;
    // Follows the redirects of one tracking address: the store address found, or empty. A failed
    // send, a redirect without a usable Location, a chain that comes back to an address or runs past
    // MaxRedirectRequests requests end it with an error.
    Engine::Awaitable<std::string> HandleRedirectClickEvent(std::string url);

    ClientSettings& httpClient() { return _httpClient; }

    // The HTTP status name as the campaign tooling reads it ("OK", "NotFound", "Found"); the number
    // for a status without a name.
    static std::string StatusName(long status);
    // Web addresses (http, https) and the Galaxy Store's links only.
    static bool IsOpenableUrl(std::string_view url);
    // Opens the address with the system's open-URL call; an address of any other scheme is refused
    // with a warning and gives false.
    static bool OpenUrl(const std::string& url);

private:
    struct RunningExchange;

    Engine::Awaitable<Engine::HttpResponse> Send(std::string url);
    void AbortRequests();

    ClientSettings _httpClient;
    std::vector<std::shared_ptr<RunningExchange>> _exchanges;
};

// Follows every click-tracking chain to its end, then opens the campaign's web address.
class ClickTargetWeb final : public ClickTarget {
public:
    int Priority() const override { return 99; }
    bool MatchStoreUrl(const std::string&) const override { return false; }
    Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    using ClickTarget::ExecuteClick;
};

} // namespace Vantrel::CrossPromo
