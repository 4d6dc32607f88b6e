#pragma once
// The top bar as the wallet and the shop reach it, until the main menu builds it. (The shop's
// confirmations are the menus' card and box popups, and the information popup and the toast theirs
// too, all reached through UIRequests.)

namespace Game {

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
