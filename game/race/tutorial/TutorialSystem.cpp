#include "game/race/tutorial/TutorialSystem.h"

#include "engine/core/Reflect.h"
#include "game/core/storage/Storage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {

ENGINE_REFLECT_ENUM(TutorialStep, "Game.TutorialStep", VALUE(Intro), VALUE(Handling), VALUE(FirstRace), VALUE(FirstBox),
                    VALUE(Strategy), VALUE(Rank), VALUE(InstallPart), VALUE(Review));

void TutorialSystem::SetTutorialStatus(TutorialStep step, std::string_view status) {
    OnTutorialChange.Invoke(step, std::string(status));
}

bool TutorialSystem::CheckFinished(TutorialStep step) {
    const auto finished =
        Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(FinishedTutorialsKey, {}, Container);
    const std::string_view name = Engine::EnumName(step);
    const std::vector<std::string>& names = finished->Value();
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

void TutorialSystem::FinishTutorial(TutorialStep step) {
    const std::string_view name = Engine::EnumName(step);
    if (name.empty() || CheckFinished(step)) return;
    auto finished =
        Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(FinishedTutorialsKey, {}, Container);
    std::vector<std::string> names = finished->Value();
    names.emplace_back(name);
    finished->SetValue(std::move(names));
    finished->Save();
}

} // namespace Game
