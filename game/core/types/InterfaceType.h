#pragma once

#include <optional>
#include <string_view>

namespace Game {

// The game's screens, navigated by the UI manager. A screen's window key in the UI service is its name.
enum class InterfaceType {
    None = -1,
    MainMenu = 0,
    Lobby = 1,
    Shop = 2,
    Cars = 3,
    Club = 4,
    League = 5,
    Settings = 6,
    Gameplay = 7,
    Modify = 8,
    FullCarPreview = 9,
    Modes = 10,
    License = 11,
    LicenseChapter = 12,
    Chapters = 13,
    Tournament = 14,
    RealtimeRooms = 15,
    RealtimeRoom = 16,
    RaceSummary = 17,
    Ranks = 18,
    BattlePass = 19,
    Languages = 20,
};

// The exact name of a screen; empty for None and values outside the list.
std::string_view InterfaceTypeName(InterfaceType type);
// The screen of an exact name (case matters); none for any other text, "None" included.
std::optional<InterfaceType> ParseInterfaceType(std::string_view name);

} // namespace Game
