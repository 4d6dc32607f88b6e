#pragma once
// The shop's offer popup, shop page and top bar as the wallet and the shop reach them, until the menus
// build them: each keeps what it was last asked to show and its buttons, so the flows behind them run
// whole. (The information popup and the toast are the menus' own, reached through UIRequests.)
#include "game/core/types/BoxType.h"
#include "game/progression/CurrencyType.h"

#include <functional>
#include <string>
#include <utility>

namespace Game {

// The confirmation popup of a shop offer (a box offer, or a currency card with a price button). Its
// confirm button runs the confirm callback; its cancel button, a click outside and any other way it
// hides (the back key, another popup taking its place) run the cancel callback, once.
class OfferPopup {
public:
    struct Shown {
        BoxType box = BoxType::None;         // a box offer; None for a currency card
        CurrencyType card = CurrencyType::Coin; // the card's currency
        int amount = 0;                      // the card's amount
        std::string title;
        CurrencyType payment = CurrencyType::Coin;
        int price = 0;
    };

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

// The shop page: the offer it was last asked to highlight, and after how long.
class ShopWindow {
public:
    static void HighlightItem(std::string id, float delay) {
        HighlightedId() = std::move(id);
        HighlightDelay() = delay;
    }
    static std::string& HighlightedId() {
        static std::string id;
        return id;
    }
    static float& HighlightDelay() {
        static float delay = 0.0f;
        return delay;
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
