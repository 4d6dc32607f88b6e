#pragma once
// What the three panels of the race summary share: their groups shown or hidden at once or faded, their
// buttons bound, and the OK that flies the race's rewards to the counters and leaves the race.
#include "engine/core/Object.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Game {

class AlphaAnim;

namespace SummaryPanels {

void ShowAtOnce(const Engine::Ref<AlphaAnim>& group, bool shown);
void FadeIn(const Engine::Ref<AlphaAnim>& group);
void ShowPanelPart(const Engine::Ref<Engine::GameObject>& object, bool shown);
// Binds the button on `object` to `onClick`; false when it has none.
bool Bind(const Engine::Ref<Engine::GameObject>& object, std::function<void()> onClick);
// Experience and coins fly from their icons to the top bar, cups (not 0) to the lobby's; then the race ends.
void Confirm(int exps, int coins, int cups, Engine::GameObject* expsIcon, Engine::GameObject* coinsIcon,
             Engine::GameObject* cupsIcon);
void PlayWin(bool won);
// Hides the summary for a race that follows at once (its replay or a restart); the race's end shows it again.
void LeaveForRace();

} // namespace SummaryPanels
} // namespace Game
