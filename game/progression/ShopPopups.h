#pragma once
// The shop's offer popups and the top bar as the wallet and the shop reach them, until the menus build
// them: each keeps what it was last asked to show and its buttons, so the flows behind them run whole.
// (The information popup and the toast are the menus' own, reached through UIRequests.)
#include "game/core/types/BoxType.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/CurrencyType.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {

namespace detail {

// A confirmation popup kept as a state: what it was last asked to show and its two callbacks. Its
// confirm button runs the confirm callback; its cancel button, a click outside and any other way it
// hides (the back key, another popup taking its place) run the cancel callback, once.
template <class ShownT, class Tag>
class ConfirmState {
public:
    using Shown = ShownT;

    static void Show(Shown shown, std::function<void()> onConfirm, std::function<void()> onCancel) {
        Hide(); // the popup shown before gives way
        State() = {true, std::move(shown), std::move(onConfirm), std::move(onCancel)};
    }
    static bool IsShown() { return State().shown; }
    static const Shown& Last() { return State().last; }
    static void Confirm() { Close(true); }
    static void Cancel() { Close(false); }
    // Hidden by any other path.
    static void Hide() { Close(false); }
    static void Reset() { State() = {}; }

private:
    struct Data {
        bool shown = false;
        Shown last;
        std::function<void()> confirm;
        std::function<void()> cancel;
    };
    static Data& State() {
        static Data data;
        return data;
    }
    static void Close(bool confirmed) {
        if (!State().shown) return;
        State().shown = false;
        std::function<void()> run = std::exchange(confirmed ? State().confirm : State().cancel, nullptr);
        State().confirm = nullptr;
        State().cancel = nullptr;
        if (run) run();
    }
};

struct OfferShown {
    BoxType box = BoxType::None;            // a box offer; None for a currency card
    CurrencyType card = CurrencyType::Coin; // the card's currency
    int amount = 0;                         // the card's amount
    std::string title;
    CurrencyType payment = CurrencyType::Coin;
    int price = 0;
};

struct BoxShown {
    BoxConfig box; // the box offered, with its contents
    CurrencyType payment = CurrencyType::Coin;
    int price = 0;
};

} // namespace detail

// The confirmation popup of a currency card with a price button.
class OfferPopup : public detail::ConfirmState<detail::OfferShown, OfferPopup> {};

// The confirmation popup of a box offer: the box with its contents and a price button.
class BoxOfferPopup : public detail::ConfirmState<detail::BoxShown, BoxOfferPopup> {
public:
    static void Show(const BoxConfig& box, CurrencyType currency, int price, std::function<void()> callback,
                     std::function<void()> cancelCallback) {
        ConfirmState::Show({box, currency, price}, std::move(callback), std::move(cancelCallback));
    }
};

// The top bar's counters. For now the race flow's and the wallet's refresh of them, which draws
// nothing: Refresh sets a counter at once, Update animates it to the balance.
class TopMenu {
public:
    static TopMenu* Instance() {
        static TopMenu instance;
        return &instance;
    }
    void RefreshCoins() {}
    void RefreshGems() {}
    void UpdateCoins() {}
    void UpdateGems() {}
};

} // namespace Game
