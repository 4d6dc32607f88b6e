#pragma once
// The game's loading window (window "Loading"): covers race loading and unloading with a progress bar,
// its step's text and a loading tip, and the search for opponents with the player's card and one card
// per opponent. Once the opponents are known (and the search has shown for its minimum time) the
// matched intro fills their cards one by one. All its waits count real time.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/HudWindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class MatchPlayerCard;
class RaceGhost;
class UIProgressBar;

class LoadingWindow final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "Loading";
    static constexpr std::string_view TipsLocPrefix = "TIP_DESC_";

    Engine::Ref<Engine::GameObject> raceInfo;        // the panel of the cards
    Engine::Ref<Engine::Transform> opponents;        // parent of the opponents' cards
    Engine::Ref<MatchPlayerCard> playerCard;
    Engine::Ref<MatchPlayerCard> matchPlayerWidget;  // template of an opponent's card
    Engine::Ref<Engine::GameObject> tipHolder;
    Engine::Ref<Vantrel::UI::Label> tipLabel;
    int tipsCount = 4;
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Vantrel::UI::Label> progressLabel;

    // Real seconds: the least time the search shows, the time "MATCHED" shows before the track's
    // loading step, and the time after which the race information stops holding the race's start.
    float matchingDuration = 2.0f;
    float matchedDuration = 0.5f;
    float showingDuration = 2.0f;

    using HudWindow::Hide;
    using HudWindow::Show;

    // The window registered under "Loading", or null.
    static LoadingWindow* Find();

    // Shows the window and "MenuBg", with the bar at `progress` at once and the step's text key.
    void Show(std::string_view progressKey, float progress);
    // Hides the window; on success the bar goes full and the text is "FINISHED".
    void Hide(bool success);
    // The search for `count` opponents; nothing while the window is showing or visible.
    void ShowMatching(int count);
    // The known opponents; nothing while the window is showing or visible.
    void ShowRaceInfo(const std::vector<RaceGhost>& ghosts);

    bool ShowingMatching() const { return _showingMatching; }
    bool ShowingRaceInfo() const { return _showingRaceInfo; }

    // The step's text key and the bar's value.
    const std::string& ProgressKey() const { return _progressKey; }
    float Progress() const;
    // The opponents' cards taken for the current showing.
    const std::vector<Engine::Ref<MatchPlayerCard>>& PlayerCards() const { return _playerCards; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    void SetProgress(std::string_view key, float progress);
    void ReleaseCards();
    void ShowCards(std::size_t count);
    void UpdateRaceInfo();
    Engine::Routine MatchedIntro();
    static double Now();

    bool _showingMatching = false;
    bool _showingRaceInfo = false;
    double _matchingShowTime = 0.0;
    double _raceInfoShowTime = 0.0;
    std::string _progressKey;
    std::vector<Engine::Ref<MatchPlayerCard>> _playerCards;
    Engine::Routine _intro;
};

} // namespace Game
