#pragma once
// The --show-ad run: makes sure the ads facade has started, then for each kind asked for, in order,
// waits until the facade has bound to the framework's controllers and the unit is ready (at most 30 s
// of real time), shows it and waits for the show to end; every facade event is printed as it comes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace App {

class AdShowCheck final : public Engine::Component {
public:
    // "interstitial", "rewarded" or "banner", in the order they are shown.
    std::vector<std::string> kinds;

    static bool IsKind(const std::string& kind);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnFacadeEvent(const char* name);
    bool Bound() const;
    bool Ready(const std::string& kind) const;
    void Show(const std::string& kind);

    std::vector<std::pair<Engine::Event<>*, Engine::Event<>::Handler>> _subscriptions;
    std::size_t _next = 0;
    bool _showing = false;   // the current kind was shown; its end is awaited
    bool _ended = false;     // an event ending the current show arrived
    double _waitStart = -1;  // real time the current kind began to wait
};

} // namespace App
