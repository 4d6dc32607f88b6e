#pragma once
// The race summary, shown after every race's game over: it holds one panel per kind of race and shows
// the one that fits the race's mode (a story chapter, a licence level, or a match), which reveals the
// result and the rewards the race paid (they are paid and saved by then) and offers replay, restart and
// OK. OK (or Enter, once the buttons show) flies the rewards to their counters and ends the race: the
// game goes back to the menu (RaceFlow::PostGameOver).
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <string>
#include <string_view>

namespace Game {

class ChapterSummary;
class LevelSummary;
class MatchSummary;

class RaceSummaryWindow final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "RaceSummary";

    Engine::Ref<ChapterSummary> chapterSummary;
    Engine::Ref<LevelSummary> levelSummary;
    Engine::Ref<MatchSummary> matchSummary;

    // The race that just ended in a few numbers (the run's report and tests).
    struct Result {
        bool won = false;
        bool quit = false; // the player left the race from the pause menu
        int position = 1;
        int cars = 1;
        float time = 0.0f;
        int coins = 0;
        int exp = 0;
    };

    // The window "RaceSummary" of the UI service; null when there is none.
    static RaceSummaryWindow* Instance();
    static Result CurrentResult();
    // Presses the shown panel's OK; without a summary window, ends the race at once.
    static void Confirm();
    // The shown panel has revealed its buttons.
    static bool ButtonsShown();
    // "1:05.32": minutes, seconds and hundredths.
    static std::string FormatTime(float seconds);

    // The OK of the panel that shows.
    void OnOkClick();

protected:
    void OnWillShow() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    enum class Panel { None, Chapter, Level, Match };
    Panel _panel = Panel::None;
};

} // namespace Game
