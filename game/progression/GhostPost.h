#pragma once
// Sending the player's run of a race to the match service, until online play sends it: the run goes
// to the sender set here; with none (the default, and offline) it goes nowhere.
#include "game/online/RaceGhost.h"

#include <functional>
#include <memory>
#include <utility>

namespace Game {

class GhostPost {
public:
    using Sender = std::function<void(const std::shared_ptr<RaceGhost>&)>;

    static void PostGhost(const std::shared_ptr<RaceGhost>& ghost) {
        if (ghost && Current()) Current()(ghost);
    }
    static void SetSender(Sender sender) { Current() = std::move(sender); }

private:
    static Sender& Current() {
        static Sender sender;
        return sender;
    }
};

} // namespace Game
