#pragma once
// The list of the player's parts of one type, opened from the part slots of the modify page: one detail
// card per part, the best first (rarity, then stage, then combo), scrolled a moment after it shows to
// the installed part. It follows part changes while it is visible.
#include "engine/core/Object.h"
#include "game/core/types/PartType.h"
#include "game/menus/PopupWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
class Toggle;
} // namespace Vantrel::UI

namespace Game {

class PartDetailCard;
class ScrollHelper;
struct CarPart;
enum class PartStatusSource;

class PartsPopup final : public PopupWindow {
public:
    static constexpr std::string_view Key = "PartsPopup";
    // The wait before the list scrolls to the installed part, seconds.
    static constexpr float JumpDelay = 0.1f;

    Engine::Ref<PartDetailCard> cardWidget;
    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::GameObject> emptyTip;
    Engine::Ref<Vantrel::UI::Toggle> showAllToggle;
    Engine::Ref<Engine::Button> closeBtn;    // cancels
    Engine::Ref<Engine::Button> backdropBtn; // the click beside the panel

    // The window "PartsPopup" of the UI service, fetched on first use and kept while it exists.
    static PartsPopup* Instance();

    void Show(PartType type);
    void UpdateParts();
    void JumpToCurrent();
    // Card `index`: the existing one, or a new one made from the template under `parent`.
    PartDetailCard* GetCard(int index, Engine::Transform* parent);
    void OnPartStatusChange(const CarPart& part, PartStatusSource source);
    void OnShowAllChange();

    PartType Type() const { return _type; }
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<Engine::Ref<PartDetailCard>>& Cards() const { return _cards; }

    using PopupWindow::Show;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggleChange(const bool& on);

    PartType _type = PartType::Engine;
    int _currentIndex = -1;
    std::vector<Engine::Ref<PartDetailCard>> _cards;
};

} // namespace Game
