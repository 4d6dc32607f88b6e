#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Game {

// The narration popup, as the replay reaches it until the story popup is built: a narration is shown
// and hidden at once, so both handlers run inside the call, and the keys shown are kept.
class StoryPopup {
public:
    // Seconds the popup's show transition takes.
    float showTransitionTime = 0.3f;

    static StoryPopup* Instance() {
        static StoryPopup instance;
        return &instance;
    }

    void ShowNarration(const std::string& localeKey, float /*duration*/, const std::function<void()>& onShow,
                       const std::function<void()>& onHide) {
        narrations.push_back(localeKey);
        if (onShow) onShow();
        if (onHide) onHide();
    }
    bool Showing() const { return false; }
    bool Visible() const { return false; }

    // The narrations shown, by key.
    std::vector<std::string> narrations;

    // Back to the popup of a new process (tests).
    void Reset() { *this = StoryPopup{}; }
};

} // namespace Game
