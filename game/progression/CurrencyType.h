#pragma once

namespace Game {

// The wallet's currencies; the number is the wallet entry. `Count` is the number of currencies.
enum class CurrencyType { Coin = 0, Gem = 1, NormalKey = 2, SuperKey = 3, Count = 4 };

// Where a currency change comes from, reported by name (race rewards report the race's mode instead).
enum class CurrencySource {
    Ranks = 0,
    BattlePass = 1,
    Box = 2,
    UpgradeCar = 3,
    UpgradePart = 4,
    Customize = 5,
    Shop = 6,
    RefreshTours = 7,
    ChangeName = 8,
    CdKey = 9,
    MakeUp = 10,
    Debug = 11,
};

} // namespace Game
