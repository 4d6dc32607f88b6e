#pragma once
// The popup that reveals what a box gave, card by card: each tap shows the next card over the opened
// box, with the box's bounce and the reveal particles; after the last card a tap lays every card out
// as a summary under the box's name, and the next tap closes it. It also reveals a single car or part.
// The box is paid out before the popup opens: closing it early loses nothing.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/ModalWindow.h"
#include "game/progression/BoxSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Animation;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RewardPopupCard;

class RewardPopup final : public Vantrel::UI::ModalWindow {
public:
    static constexpr std::string_view WindowKey = "RewardPopup";
    // The box picture's scale in the summary, and the real seconds between two cards flying in.
    static constexpr float SummaryBoxScale = 0.7f;
    static constexpr float CardFlySeconds = 0.1f;

    Engine::Ref<Vantrel::UI::Label> boxName; // shown in the summary
    Engine::Ref<Engine::Image> boxIcon;      // the opened box
    Engine::Ref<Engine::Image> border;       // the revealed card's rarity frame
    Engine::Ref<Engine::Image> glow;         // and glow
    Engine::Ref<Engine::Animation> boxBounce;
    Engine::Ref<Engine::GameObject> grid;            // parent of the cards
    Engine::Ref<RewardPopupCard> cardWidget;        // template of a card
    Engine::Ref<Engine::ParticleSystem> lightRaysEffect;
    Engine::Ref<Engine::ParticleSystem> lightEffect;
    Engine::Ref<Engine::ParticleSystem> starsEffect;
    Engine::Ref<Engine::Button> tapButton; // the whole popup: OnClick

    // Raised once the popup has been hidden.
    static inline Engine::Event<> OnPopupHidden;

    // The window "RewardPopup" of the UI service, fetched once and kept; null when there is none.
    static RewardPopup* Instance();

    // A box opening: a coin card, a gem card, a card per car blueprint (the count before and after, from
    // `bpCache`, raised as it goes so that a car given twice counts on) and a card per part.
    void Show(const BoxConfig& box, int coins, int gems, BoxSystem::BlueprintCache bpCache,
              const std::vector<std::shared_ptr<CarModel>>& cars, const std::vector<std::shared_ptr<CarPart>>& parts);
    // The reveal of one car or one part.
    void Show(const std::shared_ptr<CarModel>& car);
    void Show(const std::shared_ptr<CarPart>& part);
    using Vantrel::UI::ModalWindow::Show;

    // The tap: the next card, else the summary, else closing.
    void OnClick();

    int RewardCount() const { return _rewardCount; }
    int CurrentIndex() const { return _currIndex; }
    bool SummaryShown() const { return _summaryShown; }
    // The card pool (its first RewardCount() cards are the current opening's).
    const std::vector<Engine::Ref<RewardPopupCard>>& Cards() const { return _cards; }

protected:
    void Awake() override;
    void OnShown() override;
    void OnWillHide() override;
    void OnHidden() override;

private:
    // A single car or part revealed at once: the other pooled cards hidden first, then this one shown.
    void HidePooledCards();
    void ShowSingle(RewardPopupCard& card, int rarity);
    RewardPopupCard* CardAt(std::size_t index);
    void ShowNextDetail();
    void SetRarityLook(int rarity);
    void Open();
    Engine::Routine ShowSummary();

    int _rewardCount = 0;
    int _currIndex = 0;
    bool _summaryShown = false;
    bool _revealOnShown = false;
    bool _closing = false;
    std::vector<Engine::Ref<RewardPopupCard>> _cards;
};

} // namespace Game
