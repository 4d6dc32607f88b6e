/*
 * Fills one reusable league row from a ghost and opens that ghost's car on a tap. SetIndex sets
 * the place and its colour, SetData the rest, and the ghost that SetData keeps is what OnClick
 * reads later. A time above zero is what counts as a time set, both for the display and for the
 * tap.
 */
#include "game/menus/LeaguePlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/showroom/FullCarPreview.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LeaguePlayer, "Game.LeaguePlayer", BASES(Engine::Component), FIELD(highlighter),
                     FIELD(rankingIcon), FIELD(rankingLabel), FIELD(nameLabel), FIELD(potentialLabel),
                     FIELD(timeLabel), FIELD(timeIcon), FIELD(rankingColors));

namespace {
[[maybe_unused]] const bool s_leaguePlayerCommandsRegistered = [] {
    Vantrel::Events::EventCommandRegistry::Instance().Register<&LeaguePlayer::OnClick>("Game.LeaguePlayer", "OnClick");
    return true;
}();
} // namespace

void LeaguePlayer::SetIndex(int rewardIndex, int playerIndex) {
    // With four colours, index 6 takes the last one and -1 the first; an empty list leaves the
    // icon's colour as it is.
    if (rankingIcon && !rankingColors.empty())
        rankingIcon->SetColor(rankingColors[static_cast<std::size_t>(
            std::clamp(rewardIndex, 0, static_cast<int>(rankingColors.size()) - 1))]);
    if (rankingLabel) rankingLabel->SetTextDirectly(std::to_string(playerIndex + 1));
}

void LeaguePlayer::SetData(const std::shared_ptr<RaceGhost>& ghost) {
    _ghost = ghost;
    // A null ghost is kept but leaves the labels as they were; a tap then shows the current car.
    if (!ghost) return;
    const std::optional<std::string> playerId = MatchSystem::User().id;
    // Two missing ids do not match, so a player without an id has no highlighted row.
    const bool own = playerId && ghost->UserId() && *ghost->UserId() == *playerId;
    // The name is a parameter, never part of the text that is read for places or markup.
    if (nameLabel) {
        if (own) nameLabel->SetText("NAME_YOURSELF", ghost->Username());
        else nameLabel->SetTextDirectly("{0}", ghost->Username());
    }
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(ghost->potential));
    const bool timed = ghost->time > 0.0f;
    // Set both ways, since the league page reuses rows: a timed row can next show a member without
    // a time.
    if (timeIcon) timeIcon->SetEnabled(timed);
    if (timeLabel) {
        timeLabel->SetEnabled(timed);
        if (timed) timeLabel->SetTextDirectly(DateTimeManager::GetTimeString(ghost->time));
    }
    if (highlighter) highlighter->SetActive(own);
}

void LeaguePlayer::OnClick() {
    if (_ghost && _ghost->time > 0.0f) FullCarPreview::ShowCar(*_ghost);
    else FullCarPreview::ShowCurrentCar();
}

} // namespace Game
