#include "game/progression/ChapterSystem.h"

namespace Game {

namespace {
std::shared_ptr<const ChapterSystem::Chapter> s_chapter;
std::shared_ptr<const ChapterSystem::Summary> s_summary;
} // namespace

std::shared_ptr<const ChapterSystem::Chapter> ChapterSystem::CurrentChapter() {
    return s_chapter;
}
std::shared_ptr<const ChapterSystem::Summary> ChapterSystem::SummaryData() {
    return s_summary;
}
void ChapterSystem::SetCurrentChapter(std::shared_ptr<const Chapter> chapter) {
    s_chapter = std::move(chapter);
}
void ChapterSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    s_summary = std::move(summary);
}

} // namespace Game
