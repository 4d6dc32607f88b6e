/*
 * Registers the screens with reflection and converts between a screen and its name. Both
 * conversions use kNames, where a name's position is the screen's number, so a new screen needs
 * its enum value, its VALUE entry and its name at the matching position.
 */
#include "game/core/types/InterfaceType.h"

#include "engine/core/Reflect.h"

#include <iterator>

namespace Game {

ENGINE_REFLECT_ENUM(InterfaceType, "Game.InterfaceType", VALUE(None), VALUE(MainMenu), VALUE(Lobby), VALUE(Shop),
                    VALUE(Cars), VALUE(Club), VALUE(League), VALUE(Settings), VALUE(Gameplay), VALUE(Modify),
                    VALUE(FullCarPreview), VALUE(Modes), VALUE(License), VALUE(LicenseChapter), VALUE(Chapters),
                    VALUE(Tournament), VALUE(RealtimeRooms), VALUE(RealtimeRoom), VALUE(RaceSummary), VALUE(Ranks),
                    VALUE(BattlePass), VALUE(Languages));

namespace {
// By number, from MainMenu (0) on.
constexpr std::string_view kNames[] = {
    "MainMenu",   "Lobby",         "Shop",         "Cars",        "Club",    "League",     "Settings",
    "Gameplay",   "Modify",        "FullCarPreview", "Modes",     "License", "LicenseChapter", "Chapters",
    "Tournament", "RealtimeRooms", "RealtimeRoom", "RaceSummary", "Ranks",   "BattlePass", "Languages"};
} // namespace

std::string_view InterfaceTypeName(InterfaceType type) {
    const auto index = static_cast<long long>(type);
    // The signed index lets None (-1) be caught here, before the cast to size_t would turn it into
    // a huge position.
    if (index < 0 || index >= static_cast<long long>(std::size(kNames))) return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<InterfaceType> ParseInterfaceType(std::string_view name) {
    // The position found is the screen's number: "Shop" is at 2 and gives InterfaceType::Shop.
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<InterfaceType>(i);
    return std::nullopt;
}

} // namespace Game
