#pragma once
// The race summary's panel for the match modes: won, lost or cancelled with the place, the ranking rows
// of every racer revealed one by one (a tournament's stars, a league's new ranking), then the
// experience, coins and cups counted in, and the buttons. The reveal runs in real time. A realtime
// opponent's finish that arrives while the summary shows re-sorts the rows.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class NumberAnimator;
class SummaryRankingCard;

class MatchSummary final : public Engine::Component {
public:
    static constexpr float ResultAnimationDelay = 0.4f; // real seconds
    static constexpr float RowAnimationDelay = 0.1f;
    static constexpr float RewardAnimationDelay = 0.8f;

    Engine::Ref<AlphaAnim> titleWin;
    Engine::Ref<AlphaAnim> titleLose;
    Engine::Ref<AlphaAnim> titleCancel;
    Engine::Ref<AlphaAnim> rankings;
    Engine::Ref<AlphaAnim> rewards;
    Engine::Ref<AlphaAnim> expsReward;
    Engine::Ref<AlphaAnim> coinsReward;
    Engine::Ref<AlphaAnim> cupsReward;
    Engine::Ref<AlphaAnim> buttons;
    Engine::Ref<Vantrel::UI::Label> rankingWin;
    Engine::Ref<Vantrel::UI::Label> rankingLose;
    Engine::Ref<Vantrel::UI::Label> posLabel;
    Engine::Ref<Vantrel::UI::Label> oldRanking;
    Engine::Ref<Vantrel::UI::Label> newRanking;
    Engine::Ref<Engine::GameObject> tourStars;
    std::vector<Engine::Ref<Engine::Image>> stars;     // lit, one per place that earns one
    std::vector<Engine::Ref<Engine::Image>> grayStars; // unlit, the same places
    Engine::Ref<Engine::GameObject> leagueRankings;
    Engine::Ref<SummaryRankingCard> summaryRankingWidget; // the row template
    Engine::Ref<Engine::RectTransform> rankingsList;      // the rows' parent
    Engine::Ref<Engine::GameObject> expsIcon;
    Engine::Ref<Engine::GameObject> coinsIcon;
    Engine::Ref<Engine::GameObject> cupsIcon;
    Engine::Ref<NumberAnimator> expsAmount;
    Engine::Ref<NumberAnimator> coinsAmount;
    Engine::Ref<NumberAnimator> cupsAmount;
    Engine::Ref<Engine::GameObject> playbackBtn;
    Engine::Ref<Engine::GameObject> restartBtn;
    Engine::Ref<Engine::GameObject> okBtn;

    // The rows made so far, reused row by row by every showing.
    static std::vector<Engine::Ref<SummaryRankingCard>>& SummaryRankingCards();

    void ShowResult();
    Engine::Routine PlayAnimation();

    // A realtime opponent's finish time, arrived while the summary shows.
    static void SetPlayerTime(const std::string& userId, float time);
    // Racers with a ghost before rows without one; finishers by time before those still racing.
    static int SortRankingCards(const SummaryRankingCard* a, const SummaryRankingCard* b);
    // Row i, made from the template when there are fewer rows.
    SummaryRankingCard* GetSummaryRankingCard(int i);

    void OnPlaybackClick();
    void OnRestartClick();
    void OnOkClick();
    bool ButtonsShown() const { return _buttonsShown; }

protected:
    void Awake() override;
    // A reveal asked for while the panel was off starts as it comes on.
    void OnEnable() override;

private:
    bool _listening = false;
    bool _revealPending = false;
    bool _buttonsShown = false;
    bool _confirmed = false;
};

} // namespace Game
