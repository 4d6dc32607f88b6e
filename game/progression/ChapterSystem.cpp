#include "game/progression/ChapterSystem.h"

namespace Game {

namespace {
std::shared_ptr<const ChapterSystem::Chapter> s_chapter;
std::shared_ptr<const ChapterSystem::Summary> s_summary;
std::shared_ptr<const ChapterSystem::Chapter> s_latest;
} // namespace

std::shared_ptr<const ChapterSystem::Chapter> ChapterSystem::CurrentChapter() {
    return s_chapter;
}
std::shared_ptr<const ChapterSystem::Summary> ChapterSystem::SummaryData() {
    return s_summary;
}
std::shared_ptr<const ChapterSystem::Chapter> ChapterSystem::LatestChapter() {
    static const auto first = std::make_shared<const Chapter>();
    return s_latest ? s_latest : first;
}
void ChapterSystem::SetLatestChapter(std::shared_ptr<const Chapter> chapter) {
    s_latest = std::move(chapter);
}
void ChapterSystem::SetCurrentChapter(std::shared_ptr<const Chapter> chapter) {
    s_chapter = std::move(chapter);
}
void ChapterSystem::SetSummaryData(std::shared_ptr<const Summary> summary) {
    s_summary = std::move(summary);
}

} // namespace Game
