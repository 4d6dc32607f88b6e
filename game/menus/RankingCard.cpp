/*
 * Shows one ghost of a ranking as a row and starts either a playback of it or a race against it.
 * SetData stores the ghost and the class that the row's buttons work with later. Both buttons lead
 * to LoadRace, which puts up the loading window and requests the ghost by id; the reply goes to
 * the second LoadRace, which starts a match or sets up the replay. OnRaceClick first checks the
 * class of the current car and explains a mismatch in a popup.
 */
#include "game/menus/RankingCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/InfoPopup.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/progression/Tournament.h"
#include "game/showroom/FullCarPreview.h"
#include "game/track/Match.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {

ENGINE_REFLECT_BASES(RankingCard, "Game.RankingCard", BASES(Engine::Component), FIELD(rankingLabel),
                     FIELD(nameLabel), FIELD(timeLabel), FIELD(potentialLabel), FIELD(playButton),
                     FIELD(raceButton), FIELD(highlightColor));

namespace {
// Runs during static initialisation and ties the three click methods to their names in the event
// registry. The strings must match the names by which the commands are looked up; the bool exists
// only to make the lambda run.
[[maybe_unused]] const bool s_rankingCardCommandsRegistered = [] {
    auto& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&RankingCard::OnNameClick>("Game.RankingCard", "OnNameClick");
    registry.Register<&RankingCard::OnPlayClick>("Game.RankingCard", "OnPlayClick");
    registry.Register<&RankingCard::OnRaceClick>("Game.RankingCard", "OnRaceClick");
    return true;
}();

// The description with the class name in place of {0}, in the active language.
std::string ClassNotMatchedText(CarType type) {
    const char* classKey = CarSystem::GetLocaleString(type);
    const std::string className = classKey ? LocalizedText(classKey) : std::string();
    std::string text;
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // The localization service formats the text when it can. Otherwise the pattern is formatted
    // here, and one with broken placeholders is shown as it stands instead of letting the
    // exception out.
    if (localization && localization->TryGetStringFormat("CLASS_NOT_MATCHED_DESC", text, {className})) return text;
    const std::string pattern = LocalizedText("CLASS_NOT_MATCHED_DESC");
    try {
        return Engine::Format(pattern, className);
    } catch (const Engine::FormatError&) {
        return pattern;
    }
}
} // namespace

void RankingCard::Awake() {
    // Another player's name is shown as typed, markup included.
    if (nameLabel) nameLabel->SetSupportRichText(false);
}

void RankingCard::SetData(const RaceGhost& ghost, int ranking, CarType carType) {
    _data = ghost;
    _carType = carType;
    const std::optional<std::string> playerId = MatchSystem::User().id;
    // Both ids must be present, so a ghost without a user id is not highlighted for a player who
    // has none either.
    const bool own = playerId && ghost.UserId() && *ghost.UserId() == *playerId;
    const Engine::Color colour = own ? highlightColor : Engine::Color::white();
    if (rankingLabel) {
        rankingLabel->SetTextDirectly(std::to_string(ranking));
        rankingLabel->SetColor(colour);
    }
    // The name is a parameter, never part of the text that is read for places or markup.
    if (nameLabel) {
        nameLabel->SetTextDirectly("{0}", ghost.Username());
        nameLabel->SetColor(colour);
    }
    if (timeLabel) timeLabel->SetTextDirectly(DateTimeManager::GetTimeString(ghost.time));
    if (potentialLabel) potentialLabel->SetTextDirectly(std::to_string(ghost.potential));
}

void RankingCard::SetButtonsActive(bool active) {
    if (playButton) playButton->SetActive(active);
    if (raceButton) raceButton->SetActive(active);
}

void RankingCard::OnNameClick() {
    FullCarPreview::ShowCar(_data);
}

void RankingCard::OnPlayClick() {
    LoadRace(true);
}

void RankingCard::OnRaceClick() {
    // Without a current car the check fails too, and the tap ends in the popup.
    const std::shared_ptr<CarModel> car = CarSystem::GetCarModel(CarSystem::CurrentCarId());
    // A row of any class takes every car.
    if (car && (_carType == CarType::Any || car->Type() == _carType)) {
        LoadRace(false);
        return;
    }
    if (InfoPopup* popup = InfoPopup::Instance())
        popup->Show(LocalizedText("CLASS_NOT_MATCHED_TITLE"), ClassNotMatchedText(_carType), nullptr, nullptr, true);
}

void RankingCard::LoadRace(bool playback) {
    RaceLoadingWindow& loading = RaceHooks::Loading;
    // While the loading window is up a further tap does nothing, so a double tap sends one
    // request.
    if (loading.showingOrVisible()) return;
    loading.show("CONNECTING", ConnectingProgress);
    // The reply handler captures only the flag, not the card, so it does not depend on this row
    // still existing when the reply arrives.
    MatchClient::GetGhosts(
        {_data.id}, [playback](const nlohmann::json& reply) { LoadRace(reply, playback); },
        [](const RequestError& error) { MatchSystem::HandleRequestError(error); });
}

void RankingCard::LoadRace(const nlohmann::json& reply, bool playback) {
    MatchSystem::Ghosts ghosts = RaceGhost::ParseList(reply);
    if (ghosts.empty()) {
        // Nothing to race or watch: the same way out as a failed request.
        MatchSystem::HandleRequestError({"The ghost reply holds no readable ghost", 0});
        return;
    }
    // Holds its own reference to the first ghost, the list being moved into StartMatch below.
    const std::shared_ptr<RaceGhost> ghost = ghosts.front();
    RaceHooks::Loading.show("LOADING_TRACK", LoadingTrackProgress);
    if (!playback) {
        // The match takes its map, track and version from the ghost, so the race runs where the
        // ghost was recorded.
        auto match = std::make_shared<Match>();
        match->mode = GameMode::Tournament;
        match->rule = GameRule::Standard;
        match->carType = -1;
        match->potential = 0;
        match->map = ghost->map;
        match->track = ghost->track;
        match->version = ghost->version;
        // The race is on no tour of the board: its result credits no tour's stars.
        Tournament::ResetLastTourIndex();
        MatchSystem::StartMatch(std::move(match), std::move(ghosts), true);
        return;
    }
    // The records are handed over before StartRace, so the replay is already set up when the race
    // begins.
    ReplayState::SetupPlayback(ReplayState::Mode::Car, ghost->GetRecords());
    RaceFlow::StartRace(GameMode::None, GameRule::Standard, ghost->map, ghost->track, {});
    // The race has started by now and the rest only dresses the car. Each early return leaves the
    // race running with the car it started with.
    if (!CarSystem::GetCarModel(ghost->CarId())) return;
    PlayerCar* player = PlayerCar::Instance();
    if (!player) return;
    player->SetBody(ghost->CarId(), true);
    // Fetched after SetBody because the customizer belongs to the body: one taken earlier would
    // put the ghost's visuals on the previous car.
    Body* body = player->CurrentBody();
    if (body && body->customizer && ghost->visuals)
        body->customizer->UpdateCar(VisualProfile::FromArray(*ghost->visuals));
}

} // namespace Game
