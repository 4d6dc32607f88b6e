#pragma once
// What the race's presentation and the progression systems ask of the menus above them: which popup is
// open, an element's click for the analytics, the interface on screen, the top bar's counters. The menus
// fill these when the program starts; without them they do nothing (and no interface is on screen).
#include "game/core/Hook.h"
#include "game/core/types/CounterType.h"
#include "game/core/types/InterfaceType.h"
#include "game/core/types/PopupType.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class Component;
class Transform;
} // namespace Engine

namespace Game {

enum class CurrencyType; // the wallet's currencies (progression)
struct BoxConfig;        // a reward box's contents (progression)

// A popup asked for from below the menus: its texts as text keys (the title's one parameter, itself a
// key, fills its {0}), empty button texts for the popup's own; the OK and cancel actions.
struct PopupRequest {
    std::string title;
    std::string titleParameter;
    std::string message;
    std::string okText;
    std::string cancelText;
    std::function<void()> onOk;
    std::function<void()> onCancel;
    bool clickAway = true;
};

// A purchase confirmation asked for from below the menus: the card of `amount` of `card` under the
// text of the key `title`, with its price of `payment`; confirm and cancel. The popup runs cancel,
// once, however else it goes away (another screen drops it, another popup takes its place).
struct OfferRequest {
    std::string title;
    CurrencyType card{};
    int amount = 0;
    CurrencyType payment{};
    int price = 0;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

struct UIRequests {
    static inline constinit Hook<void(PopupType)> SetCurrentPopup;
    // The clicked element's label, category and value.
    static inline constinit Hook<void(const std::string&, const std::string&, const std::string&)> ReportElementClick;
    // The interface on screen; none without a UI manager.
    static inline constinit Hook<std::optional<InterfaceType>()> CurrentInterface;
    // Shows an interface, with or without its transition.
    static inline constinit Hook<void(InterfaceType, bool)> ShowInterface;
    // Bounces an element's scale `times` times after `delay` real seconds, to `scale`.
    static inline constinit Hook<void(Engine::Transform*, int, float, float, bool)> BounceElement;
    // The race HUD has woken: the UI manager keeps it.
    static inline constinit Hook<void(Engine::Component*)> HudAwake;
    // The confirmation popup (two buttons) and the information popup (one); false when there is none.
    static inline constinit Hook<bool(PopupRequest)> ShowConfirmPopup;
    static inline constinit Hook<bool(PopupRequest)> ShowInfoPopup;
    // The card popup of a purchase, and the box popup of a box offer with its price of a currency, its
    // confirm and cancel (cancel also when it goes away by any other path); false when there is none.
    static inline constinit Hook<bool(OfferRequest)> ShowCardPopup;
    static inline constinit Hook<bool(const BoxConfig&, CurrencyType, int, std::function<void()>, std::function<void()>)>
        ShowBoxPopup;
    // The confirmation popup is on screen (it takes the back key).
    static inline constinit Hook<bool()> ConfirmPopupOpen;
    // The toast with the text of a key, for a number of seconds.
    static inline constinit Hook<void(const std::string&, float)> ShowGeneralTip;

    // The top bar's wallet counters: Refresh shows the balance at once, Update counts to it (what a
    // reward's flying icons end with). Nothing without the bar.
    static inline constinit Hook<void()> RefreshCoins;
    static inline constinit Hook<void()> RefreshGems;
    static inline constinit Hook<void()> UpdateCoins;
    static inline constinit Hook<void()> UpdateGems;

    // Flying reward icons: `number` of a kind from one element to another (null: to the kind's counter),
    // after `delay` real seconds; the callback runs when the first icon arrives. Returns the burst's id.
    static inline constinit Hook<int(CounterType, int, float, Engine::Transform*, Engine::Transform*, std::function<void()>)>
        PlayCounter;
    // Ends the burst with that id, or every burst of a kind.
    static inline constinit Hook<void(int)> StopCounter;
    static inline constinit Hook<void(CounterType)> StopCounters;
    // Some burst has not delivered an icon yet.
    static inline constinit Hook<bool()> CounterPlaying;

    // PlayCounter, or the callback at once (and -1) when no counter overlay is there to fly the icons.
    static int FlyCounter(CounterType type, int number, float delay, Engine::Transform* from, Engine::Transform* to,
                          std::function<void()> callback) {
        if (PlayCounter) return PlayCounter(type, number, delay, from, to, std::move(callback));
        if (callback) callback();
        return -1;
    }
};

} // namespace Game
