#pragma once
// The desktop stand-ins for the cross-promotion web views, "com.orvik.crosspromotion.WebViewInterstitial",
// "…WebViewRewarded", "…WebViewBanner" and "…WebViewMoreGames". They never load, parse or run the
// campaign's HTML or its scripts: a show checks that the host document path names a readable file and
// answers "shown" "true" (else "false") at the next frame, and the view is a plain engine-UI panel over
// the game showing the host file's name: full screen for the interstitial, the rewarded view and more
// games, 320 x 50 at the bottom for the banner. Tapping the panel sends "click"; its close button sends
// "hidden" (for the rewarded view "true" once it has been up for its view time, else "false").
// "UnloadBanner" is answered "unloaded", and a "ShowBanner" over a shown banner sends "override" for
// the old one. Events reach the class's listener ("SetAdEventListener"; the latest one set) through
// "OnAdEventReceived"(adId, eventId, data) on the main thread at the start of the next frame; a test
// can send any event with SendEvent. Every call is written to the call log (sdk "crosspromotion").
#include <optional>
#include <string>
#include <string_view>

namespace Sdk::CrossPromotion {

enum class WebViewKind { Interstitial, Rewarded, Banner, MoreGames };

class DesktopWebViews {
public:
    static constexpr std::string_view InterstitialClass = "com.orvik.crosspromotion.WebViewInterstitial";
    static constexpr std::string_view RewardedClass = "com.orvik.crosspromotion.WebViewRewarded";
    static constexpr std::string_view BannerClass = "com.orvik.crosspromotion.WebViewBanner";
    static constexpr std::string_view MoreGamesClass = "com.orvik.crosspromotion.WebViewMoreGames";
    static constexpr std::string_view ListenerInterface = "com.orvik.crosspromotion.WebViewAdEventListener";
    static constexpr std::string_view CallLogName = "crosspromotion";
    static constexpr double DefaultRewardedViewTime = 5.0;
    static constexpr float BannerWidth = 320.0f;
    static constexpr float BannerHeight = 50.0f;
    // The close button's side, at the panel's top right corner.
    static constexpr float CloseButtonSize = 40.0f;
    // The panel draws above every canvas of the game.
    static constexpr int SortingOrder = 32000;

    // Registers the four classes; closes any view still up and forgets the listeners.
    static void Register();
    // Closes the views without an event and forgets the listeners and settings.
    static void Reset();

    // Seconds the rewarded view must be up for its close to grant the reward.
    static void SetRewardedViewTime(double seconds);

    // What a view shows now.
    struct View {
        std::string adId;
        std::string hostPath;
        std::string contents;
        bool hidden = false; // a banner hidden with "HideBanner"
    };
    static std::optional<View> Current(WebViewKind kind);

    // The user tapping the ad, or its close button; false when no view of the kind is up.
    static bool TapAd(WebViewKind kind);
    static bool TapClose(WebViewKind kind);
    // Sends an event of the protocol to the kind's listener at the next frame.
    static void SendEvent(WebViewKind kind, std::string adId, std::string eventId, std::string data);
};

} // namespace Sdk::CrossPromotion
