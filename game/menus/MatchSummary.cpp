/*
 * Fills and reveals the result panel of a finished match in two phases. ShowResult hides
 * everything, puts each racer into a row and decides which extras and buttons belong to this mode;
 * the PlayAnimation routine then fades the parts in, with real-time waits between them. The rows
 * live in one static list shared by every instance, so a late finish time can reach and re-sort
 * them through a static call without a panel at hand. Both phases read the summary from
 * MatchSystem and fall back to a cancelled result with zero rewards when there is none. If the
 * panel is inactive when ShowResult runs, the reveal is held back until OnEnable.
 */
#include "game/online/RealtimeMatch.h"
#include "game/menus/MatchSummary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/SummaryPanels.h"
#include "game/menus/SummaryRankingCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/League.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/progression/ExpSystem.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(MatchSummary, "Game.MatchSummary", BASES(Engine::Component), FIELD(titleWin), FIELD(titleLose),
                     FIELD(titleCancel), FIELD(rankings), FIELD(rewards), FIELD(expsReward), FIELD(coinsReward),
                     FIELD(cupsReward), FIELD(buttons), FIELD(rankingWin), FIELD(rankingLose), FIELD(posLabel),
                     FIELD(oldRanking), FIELD(newRanking), FIELD(tourStars), FIELD(stars), FIELD(grayStars),
                     FIELD(leagueRankings), FIELD(summaryRankingWidget), FIELD(rankingsList), FIELD(expsIcon),
                     FIELD(coinsIcon), FIELD(cupsIcon), FIELD(expsAmount), FIELD(coinsAmount), FIELD(cupsAmount),
                     FIELD(playbackBtn), FIELD(restartBtn), FIELD(okBtn));

using namespace SummaryPanels;

namespace {
// The routine is started and stopped by this name, so both calls must use the same constant.
constexpr const char* RevealRoutine = "PlayAnimation";

// Builds a localisation key around a place: "NO_", 2 and "_SIZED" give "NO_2_SIZED".
std::string NumberKey(const char* head, int ranking, const char* tail) {
    std::string key = head;
    key += std::to_string(ranking);
    key += tail;
    return key;
}
} // namespace

std::vector<Engine::Ref<SummaryRankingCard>>& MatchSummary::SummaryRankingCards() {
    static std::vector<Engine::Ref<SummaryRankingCard>> cards;
    return cards;
}

// The flag keeps a second call from binding the buttons twice, which would run each click handler
// twice. The row template is switched off because only its copies are meant to show; ShowResult
// switches each copy on as it fills it.
void MatchSummary::Awake() {
    if (_listening) return;
    _listening = true;
    Bind(playbackBtn, [this] { OnPlaybackClick(); });
    Bind(restartBtn, [this] { OnRestartClick(); });
    Bind(okBtn, [this] { OnOkClick(); });
    if (summaryRankingWidget) summaryRankingWidget->gameObject()->SetActive(false);
}

// Returns null when the template or the parent is missing, or when a copy has no card component;
// callers must check.
SummaryRankingCard* MatchSummary::GetSummaryRankingCard(int i) {
    auto& cards = SummaryRankingCards();
    // Rows of a summary window that has gone (a new race drops it) are made again.
    if (!cards.empty() && (!cards.front() || !rankingsList || cards.front()->transform()->parent() != rankingsList->transform()))
        cards.clear();
    // Makes as many rows as are needed to reach index i: with 3 rows and i = 5 it adds three. Rows
    // that already exist are returned as they are, still holding their old data.
    while (static_cast<int>(cards.size()) <= i) {
        if (!summaryRankingWidget || !rankingsList) return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(summaryRankingWidget->gameObject(), rankingsList->transform());
        cards.emplace_back(copy ? copy->GetComponent<SummaryRankingCard>() : nullptr);
        // The empty entry is taken out again, so a failed copy does not count as a row and a later
        // call tries anew.
        if (!cards.back()) {
            cards.pop_back();
            return nullptr;
        }
    }
    return cards[static_cast<std::size_t>(i)].get();
}

// Resets the panel completely before filling it, because the same objects serve one race after
// another.
void MatchSummary::ShowResult() {
    const auto summary = MatchSystem::SummaryData();
    ShowAtOnce(titleWin, false);
    ShowAtOnce(titleLose, false);
    ShowAtOnce(titleCancel, false);
    ShowAtOnce(rankings, false);
    // Every old row is cleared and hidden first. After a race with 8 racers, one with 5 refills
    // only the first five, and the other three would otherwise stay visible with stale names.
    for (auto& card : SummaryRankingCards()) {
        if (!card) continue;
        card->ClearData();
        card->gameObject()->SetActive(false);
    }
    ShowPanelPart(tourStars, false);
    ShowPanelPart(leagueRankings, false);
    const int ranking = summary ? summary->ranking : 0;
    if (!RaceFlow::GameCanceled()) {
        if (RaceFlow::CurrentMode() == GameMode::Tournament) {
            for (std::size_t j = 0; j < stars.size(); ++j) {
                // First place lights three stars (indexes 0 to 2 are below 4 - 1), second two,
                // third one, and fourth or lower none. The grey star at the same index shows
                // exactly when the lit one does not.
                const bool lit = static_cast<int>(j) < 4 - ranking;
                if (stars[j]) stars[j]->SetEnabled(lit);
                if (j < grayStars.size() && grayStars[j]) grayStars[j]->SetEnabled(!lit);
            }
            // A smaller number is the better league rank, so only a climb is shown: 12 to 9 brings
            // the panel up, while 9 to 12 or an unchanged rank leaves it hidden.
            ShowPanelPart(tourStars, true);
        } else if (RaceFlow::CurrentMode() == GameMode::League && League::NewRanking() < League::OldRanking()) {
            if (oldRanking) oldRanking->SetTextDirectly(std::to_string(League::OldRanking()));
            if (newRanking) newRanking->SetTextDirectly(std::to_string(League::NewRanking()));
            ShowPanelPart(leagueRankings, true);
        }
    }
    if (summary)
        for (std::size_t i = 0; i < summary->racers.size(); ++i) {
            SummaryRankingCard* card = GetSummaryRankingCard(static_cast<int>(i));
            if (!card) break;
            // Racers are taken in the order the summary lists them, so the place is the index plus
            // one. The row whose place equals the player's ranking is flagged as the player's own.
            const int place = static_cast<int>(i) + 1;
            card->gameObject()->SetActive(true);
            card->SetData(summary->racers[i], place, place == ranking);
            card->ResetEffect();
        }
    ShowAtOnce(rewards, false);
    ShowAtOnce(expsReward, false);
    ShowAtOnce(coinsReward, false);
    ShowAtOnce(cupsReward, false);
    ShowAtOnce(buttons, false);
    ShowPanelPart(playbackBtn, !RaceFlow::GameCanceled() && ExpSystem::CurrentId() > 0);
    ShowPanelPart(restartBtn, MatchSystem::Restartable() && !ExpSystem::NewLevelReached());
    ShowPanelPart(okBtn, true);
    _buttonsShown = false;
    _confirmed = false;
    // A reveal still running from an earlier showing is stopped first, or two would fade the same
    // parts at once.
    StopRoutine(RevealRoutine);
    // An inactive panel cannot play the reveal yet, so the request is only noted here and OnEnable
    // starts it.
    _revealPending = !gameObject()->activeInHierarchy();
    if (!_revealPending) StartRoutine(RevealRoutine, PlayAnimation());
}

void MatchSummary::OnEnable() {
    if (!_revealPending) return;
    _revealPending = false;
    StartRoutine(RevealRoutine, PlayAnimation());
}

Engine::Routine MatchSummary::PlayAnimation() {
    const auto summary = MatchSystem::SummaryData();
    const GameResult result = summary ? summary->result : GameResult::Cancel;
    const int ranking = summary ? summary->ranking : 0;
    const int exps = summary ? summary->rewardExps : 0;
    const int coins = summary ? summary->rewardCoins : 0;
    const int cups = summary ? summary->rewardCups : 0;
    const std::size_t rows = summary ? summary->racers.size() : 0;
    co_yield Engine::Wait::SecondsRealtime(ResultAnimationDelay);
    if (result == GameResult::Win || result == GameResult::Lose) {
        const bool won = result == GameResult::Win;
        if (Vantrel::UI::Label* label = (won ? rankingWin : rankingLose).get())
            label->SetText(NumberKey("NO_", ranking, "_SIZED"), std::string("320"));
        FadeIn(won ? titleWin : titleLose);
        PlayWin(won);
    } else {
        FadeIn(titleCancel);
        PlayWin(false);
    }
    FadeIn(rankings);
    for (std::size_t i = 0; i < rows; ++i) {
        co_yield Engine::Wait::SecondsRealtime(RowAnimationDelay);
        // The list is fetched and its bounds checked again after every wait, since SetPlayerTime
        // may have rebuilt it meanwhile. The effect goes to whichever card holds position i now.
        const auto& cards = SummaryRankingCards();
        if (i < cards.size() && cards[i]) cards[i]->PlayEffect();
        if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(SoundManager::Sound::CardFly);
    }
    co_yield Engine::Wait::SecondsRealtime(ResultAnimationDelay);
    // Cups are compared with zero rather than tested as positive because a match can also take
    // cups away.
    if (exps > 0 || coins > 0 || cups != 0) {
        if (posLabel) {
            if (result == GameResult::Cancel) {
                posLabel->SetText("QUITED");
            } else {
                std::string text = "(";
                // The place is translated here because brackets go around it; the finished string
                // is then set directly instead of being passed as a key.
                text += LocalizedText(NumberKey("NO_", ranking, ""));
                text += ")";
                posLabel->SetTextDirectly(text);
            }
        }
        FadeIn(rewards);
    }
    co_yield Engine::Wait::NextFrame();
    if (exps > 0) {
        FadeIn(expsReward);
        if (expsAmount) expsAmount->AnimateFromTo(0.0f, static_cast<float>(exps), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardAnimationDelay);
    }
    if (coins > 0) {
        FadeIn(coinsReward);
        if (coinsAmount) coinsAmount->AnimateFromTo(0.0f, static_cast<float>(coins), 0.0f, true);
        co_yield Engine::Wait::SecondsRealtime(RewardAnimationDelay);
    }
    if (cups != 0) {
        FadeIn(cupsReward);
        if (cupsAmount) {
            // The count runs on the absolute value and the format supplies the sign, so -12 cups
            // count from "-0" to "-12". The format must be set before AnimateFromTo, which writes
            // the starting number at once.
            cupsAmount->format = cups < 0 ? "-{0:N0}" : "+{0:N0}";
            cupsAmount->AnimateFromTo(0.0f, static_cast<float>(std::abs(cups)), 0.0f, true);
        }
        co_yield Engine::Wait::SecondsRealtime(RewardAnimationDelay);
    }
    FadeIn(buttons);
    // Set only at the end of the sequence, so ButtonsShown also tells that every reward has had
    // its turn.
    _buttonsShown = true;
}

// Negative puts a first, positive puts b first and zero is a tie. A missing ghost counts as 1 and
// a present one as 0, so a with a ghost against b without gives -1.
int MatchSummary::SortRankingCards(const SummaryRankingCard* a, const SummaryRankingCard* b) {
    const RaceGhost* ga = a ? a->Ghost().get() : nullptr;
    const RaceGhost* gb = b ? b->Ghost().get() : nullptr;
    if (!ga || !gb) return (ga ? 0 : 1) - (gb ? 0 : 1);
    // A time that is not finite marks a racer without a finish. It is ranked before any
    // subtraction, because NaN would compare as a tie with every time and leave the sort without a
    // consistent order.
    const bool fa = std::isfinite(ga->time), fb = std::isfinite(gb->time);
    if (!fa || !fb) return (fa ? 0 : 1) - (fb ? 0 : 1);
    const float d = ga->time - gb->time;
    return d > 0.0f ? 1 : d < 0.0f ? -1 : 0;
}

void MatchSummary::SetPlayerTime(const std::string& userId, float time) {
    // A time that arrives while another screen is up is dropped.
    if (UIManager::CurrentInterface() != InterfaceType::RaceSummary) return;
    auto& cards = SummaryRankingCards();
    for (auto& card : cards) {
        if (!card || !card->enabled() || !card->Ghost()) continue;
        const auto& id = card->Ghost()->UserId();
        if (!id || *id != userId) continue;
        card->Ghost()->time = time;
        break;
    }
    std::vector<SummaryRankingCard*> sorted;
    for (auto& card : cards)
        if (card) sorted.push_back(card.get());
    // The stable sort keeps tied cards, such as two racers still driving, in their present order,
    // so they do not swap places when someone else finishes.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SummaryRankingCard* a, const SummaryRankingCard* b) { return SortRankingCards(a, b) < 0; });
    // The list is rebuilt in sorted order without its null entries, and places are renumbered from
    // 1. If 59.8 s arrives for a racer listed below one with 61.2 s, that card moves up to 1 and
    // the other becomes 2.
    cards.clear();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        cards.emplace_back(sorted[i]);
        sorted[i]->SetRanking(static_cast<int>(i) + 1);
    }
}

void MatchSummary::OnPlaybackClick() {
    LeaveForRace();
    RaceFlow::Playback();
}

void MatchSummary::OnRestartClick() {
    LeaveForRace();
    RaceFlow::Restart();
}

// Only the first tap counts, so the rewards are not confirmed twice; ShowResult clears the flag
// for the next match.
void MatchSummary::OnOkClick() {
    if (_confirmed) return;
    _confirmed = true;
    const auto summary = MatchSystem::SummaryData();
    Confirm(summary ? summary->rewardExps : 0, summary ? summary->rewardCoins : 0, summary ? summary->rewardCups : 0,
            expsIcon.get(), coinsIcon.get(), cupsIcon.get());
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The constant exists only so that its initialiser runs and fills the hook. The hook calls a
// static method, so it needs no live panel.
[[maybe_unused]] const bool kMatchSummaryHooksFilled = [] {
    RealtimeMatch::SetPlayerTime = [](const std::string& userId, float time) { MatchSummary::SetPlayerTime(userId, time); };
    return true;
}();
} // namespace

} // namespace Game
