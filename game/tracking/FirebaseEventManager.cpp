/*
 * Builds and sends chapter progress events, and keeps tutorial completion in the preference store.
 * StartLevel and LevelComplete look for the Firebase service, gather the chapter parameters and
 * pass them to SendEvent. The tutorial calls use neither the service nor the chapter.
 */
#include "game/tracking/FirebaseEventManager.h"

#include "engine/io/PreferenceStore.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "game/progression/ChapterSystem.h"

#include <string>

namespace Game {

Vantrel::Firebase::FirebaseEventParameters FirebaseEventManager::ChapterParameters() {
    const auto chapter = ChapterSystem::LatestChapter();
    Vantrel::Firebase::FirebaseEventParameters parameters;
    parameters.Set("chapter_no", std::to_string(chapter->id + 1))
        .Set("current_stage", std::to_string(chapter->State().topStage))
        .Set("total_stage", std::to_string(chapter->stages));
    return parameters;
}

// The parameters are made only for a service that takes them (a headless race has none).
void FirebaseEventManager::StartLevel() {
    if (!Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseService>()) return;
    SendEvent("start_level", ChapterParameters());
}

void FirebaseEventManager::LevelComplete(std::string_view result, bool reviveUsed) {
    // Checked before ChapterParameters, so that without a service the chapter system is not
    // touched at all.
    if (!Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseService>()) return;
    Vantrel::Firebase::FirebaseEventParameters parameters = ChapterParameters();
    parameters.Set("result", result).Set("revive_used", reviveUsed ? "True" : "False");
    SendEvent("level_complete", parameters);
}

void FirebaseEventManager::SendEvent(std::string_view name,
                                     const Vantrel::Firebase::FirebaseEventParameters& parameters) {
    // Looked up again because SendEvent is public and can be called without the checks above.
    if (auto* firebase = Vantrel::CoreSeam::GetService<Vantrel::Firebase::IFirebaseService>())
        firebase->LogEvent(name, parameters);
}

void FirebaseEventManager::CompleteTutorial(std::string_view tutorialName) {
    // The bare tutorial name is the key, so it must differ from other keys in the same store.
    Engine::PreferenceStore::Default().SetInt(tutorialName, 1);
}

bool FirebaseEventManager::isTutorialCompleted(std::string_view tutorialName) {
    // A tutorial that was never stored reads as 0 and so as not completed.
    return Engine::PreferenceStore::Default().GetInt(tutorialName, 0) == 1;
}

} // namespace Game
