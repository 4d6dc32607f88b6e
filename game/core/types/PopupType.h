#pragma once

namespace Game {

// The popups the menus open over a screen; None while no popup is open.
enum class PopupType {
    None = 0,
    NotEnoughCurrencies = 1,
    NotEnoughBlueprints = 2,
    LevelUp = 3,
    LeagueEnds = 4,
    CarLocked = 5,
    Story = 6,
    Quests = 7,
    MatchPrepare = 8,
    LevelDetail = 9,
    LicenseGranted = 10,
    LicenseRequired = 11,
    RestartRace = 12,
    QuitRace = 13,
    ChangeName = 14,
    CdKey = 15,
    RealtimeRoom = 16,
    Reward = 17,
    Purchase = 18,
    InAppFailed = 19,
    UpgradeRequired = 20,
    ConnectionError = 21,
    WrongTime = 22,
};

} // namespace Game
