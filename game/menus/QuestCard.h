#pragma once
// One quest on the quests popup: its text with the target, the flags it pays, its progress as text and
// bar, and one of a go button (to the screen where it advances), a claim button once it is completed,
// or the claimed mark. The claim twice button is never offered: a quest pays its flags once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/QuestSystem.h"

#include <memory>

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class UIProgressBar;

class QuestCard final : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rewards; // where the flags fly from
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> flagsLabel;
    Engine::Ref<Vantrel::UI::Label> progressLabel;
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Engine::GameObject> goButton;
    Engine::Ref<Engine::GameObject> doubleButton;
    Engine::Ref<Engine::GameObject> claimButton;
    Engine::Ref<Engine::GameObject> claimedTip;

    // Shows the quest and keeps it.
    void SetData(std::shared_ptr<QuestSystem::Quest> quest);
    const std::shared_ptr<QuestSystem::Quest>& Quest() const { return _quest; }

    // Shows the quest's screen and hides the popup; on the lobby the play button bounces.
    void OnGoClick();
    void OnClaimClick();
    void OnDoubleClick();
    // Claims the quest for multiplier × its flags, shows the claimed mark and flies the flags.
    void GiveRewards(int multiplier);

protected:
    void Awake() override;

private:
    std::shared_ptr<QuestSystem::Quest> _quest;
};

} // namespace Game
