#pragma once
// One row of a ghost leaderboard: place, player name (shown as typed), time and car potential, the
// player's own row in the highlight colour. Its buttons watch the ghost's run, race against it (only
// with a car of the row's class) or show its car. Template "RankingCard" (content/UI/RankingCard).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/garage/CarType.h"
#include "game/online/RaceGhost.h"

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class Label;
} // namespace Vantrel::UI

namespace Game {

class RankingCard final : public Engine::Component {
public:
    static constexpr const char* TemplatePath = "UI/RankingCard";
    // Loading-window steps of a leaderboard race.
    static constexpr float ConnectingProgress = 0.4f;
    static constexpr float LoadingTrackProgress = 0.8f;

    Engine::Ref<Vantrel::UI::Label> rankingLabel;
    Engine::Ref<Vantrel::UI::Label> nameLabel; // rich text off: names are shown as typed
    Engine::Ref<Vantrel::UI::Label> timeLabel;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Engine::GameObject> playButton;
    Engine::Ref<Engine::GameObject> raceButton;
    Engine::Color highlightColor = Engine::Color::white(); // the player's own row

    // Fills the row: the 1-based place, the ghost's name, time and potential, and the class a race
    // against it needs.
    void SetData(const RaceGhost& ghost, int ranking, CarType carType);
    // Shows or hides the play and race buttons.
    void SetButtonsActive(bool active);

    // The ghost's car in the full preview.
    void OnNameClick();
    // Watches the ghost's run.
    void OnPlayClick();
    // Races the ghost when the car in use is of the row's class; otherwise says the class does not match.
    void OnRaceClick();

    // Fetches the full ghost and then watches (playback) or races it; nothing while the loading window is
    // showing or visible.
    void LoadRace(bool playback);
    // The reply of the ghost request: the race against the ghosts it holds, or the replay of the first.
    // A reply holding no readable ghost hides the loading window and shows the connection popup.
    static void LoadRace(const nlohmann::json& reply, bool playback);

    const RaceGhost& Data() const { return _data; }
    CarType RowCarType() const { return _carType; }

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    RaceGhost _data;
    CarType _carType = CarType::Any;
};

} // namespace Game
