#pragma once

#include <string>
#include <string_view>

namespace Vantrel::UI {
class ILoadingWindow;
}

namespace Game {

// The game's loading window: the framework's predefined loading window with a progress text key. With
// no window service or no predefined window it does nothing and reports itself hidden.
class LoadingWindow {
public:
    // Shows the window and the "MenuBg" window, and sets the progress bar and its text key.
    void Show(std::string_view progressKey, float progress);
    // Hides the window; with success the bar is set full and the text "FINISHED".
    void Hide(bool success);

    bool IsShowing() const;
    bool IsVisible() const;
    bool IsInTransition() const;
    // The opponent-matching animation or the race information is showing (neither exists yet).
    bool ShowingMatching() const { return false; }
    bool ShowingRaceInfo() const { return false; }

    const std::string& ProgressKey() const { return _progressKey; }
    // The framework's window, or null.
    static Vantrel::UI::ILoadingWindow* Window();

private:
    std::string _progressKey;
};

} // namespace Game
