#pragma once

namespace Vantrel::Advertisements::Events {

// An event that the ads service distributes to its controllers.
class IAdEvent {
public:
    virtual ~IAdEvent() = default;
};

// A full-screen ad (interstitial or rewarded) is about to appear.
class FullscreenAdShownEvent final : public IAdEvent {};

// A full-screen ad has ended.
class FullscreenAdHiddenEvent final : public IAdEvent {};

// A controller that implements it for an event class receives every raise of that class; one that
// implements it for IAdEvent receives every event.
template <class T> class IAdEventHandler {
public:
    virtual ~IAdEventHandler() = default;
    virtual void OnAdEvent(const T& adEvent) = 0;
};

} // namespace Vantrel::Advertisements::Events
