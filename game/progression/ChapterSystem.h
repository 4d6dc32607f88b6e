#pragma once

#include "engine/core/Event.h"
#include "game/online/MatchSummaryData.h"

#include <memory>

namespace Game {

// The story chapters. For now only the end-of-chapter event the analytics listen to and what they
// read: the chapter raced and its summary, none until set, and the latest chapter.
class ChapterSystem {
public:
    // What the game storage keeps of a chapter.
    struct ChapterState {
        int topStage = 0; // the top stage reached
    };
    struct Chapter {
        int id = 0;
        int Attempts = 0;
        int Failures = 0;
        int stages = 0; // its number of stages
        ChapterState State;
    };
    struct Summary {
        GameResult result = GameResult::Lose;
        int reachedStages = 0;
    };

    // At the end of a story chapter's game over, after the summary has been built and the rewards applied.
    static inline Engine::Event<> OnChapterEnd;

    static void Init() {}
    // Starts the same chapter race again.
    static void Restart() {}

    static std::shared_ptr<const Chapter> CurrentChapter();
    static std::shared_ptr<const Summary> SummaryData();
    // The latest story chapter; the first chapter (id 0, nothing reached) until set.
    static std::shared_ptr<const Chapter> LatestChapter();
    static void SetCurrentChapter(std::shared_ptr<const Chapter> chapter);
    // Null restores the first chapter.
    static void SetLatestChapter(std::shared_ptr<const Chapter> chapter);
    static void SetSummaryData(std::shared_ptr<const Summary> summary);
};

} // namespace Game
