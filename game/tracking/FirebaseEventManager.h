#pragma once

#include "framework/analytics/firebase/FirebaseParameters.h"

#include <string_view>

namespace Game {

// The game's two Firebase progression events, each describing the latest story chapter whatever mode
// was raced; every value is sent as text. Nothing is sent without the Firebase analytics service.
class FirebaseEventManager {
public:
    // "start_level" with "chapter_no" (the chapter's id + 1), "current_stage" (its top stage reached)
    // and "total_stage" (its number of stages); when the countdown ends.
    static void StartLevel();
    // "level_complete": the three chapter parameters, "result" (`result`, "win" or "lose") and
    // "revive_used" ("True" or "False"); at every game over.
    static void LevelComplete(std::string_view result, bool reviveUsed);
    static void SendEvent(std::string_view name, const Vantrel::Firebase::FirebaseEventParameters& parameters);

    // Stores 1 under the name in the preference store (no flush).
    static void CompleteTutorial(std::string_view tutorialName);
    // Whether the preference store holds 1 under the name.
    static bool isTutorialCompleted(std::string_view tutorialName);

private:
    static Vantrel::Firebase::FirebaseEventParameters ChapterParameters();
};

} // namespace Game
