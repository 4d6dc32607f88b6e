#pragma once

#include "engine/core/Event.h"
#include "game/online/MatchSummaryData.h"
#include "game/online/RaceGhost.h"
#include "game/online/UserData.h"
#include "game/track/Match.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// The match modes. For now only what the race flow, the ghosts and the analytics ask: set-up, restart,
// the end-of-match event, the match raced and its summary (none until set), the player's record at the
// match service and the default names.
class MatchSystem {
public:
    static constexpr const char* DataContainerKey = "Matches";
    static constexpr const char* UserKey = "User";

    // At the end of a match race's game over (not during a replay), after the summary has been built
    // and the rewards applied.
    static inline Engine::Event<> OnMatchEnd;

    static void Init() {}
    // Starts the current match again with its ghosts.
    static void Restart() {}
    // Whether the match raced may be started again from the pause menu: a ghost race may, a realtime room
    // (the other players race on) and a tournament attempt (each attempt counts) may not.
    static bool Restartable();
    // The finished match's summary, or null.
    static std::shared_ptr<MatchSummaryData> SummaryData();
    static std::shared_ptr<const Match> CurrentMatch();
    static void SetSummaryData(std::shared_ptr<MatchSummaryData> summary);
    static void SetCurrentMatch(std::shared_ptr<const Match> match);
    // The opponents' ghosts of the running match; null until they are known.
    static std::shared_ptr<const std::vector<RaceGhost>> CurrentGhosts();
    static void SetCurrentGhosts(std::shared_ptr<const std::vector<RaceGhost>> ghosts);

    // The stored record; until one is stored, a random one decided at the first read.
    static UserData User();
    // Stores the record and saves it.
    static void SetUser(const UserData& user);

    // Display names for players without one and for prerecorded ghosts.
    static const std::vector<std::string>& DefaultNames();
    // A uniformly drawn default name, from a stream of its own: the engine's shared random numbers
    // (the race's) are left where they are.
    static std::string GetRandomName();
    // The default name at seed modulo the list's length (seed not negative).
    static std::string GetRandomName(int seed);
};

} // namespace Game
