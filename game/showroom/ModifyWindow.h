#pragma once
// The garage's car page of the main menu, the screen Modify: one car (the one the car lists opened it
// on, else the car in use) on the garage stage with its header, its stars and the upgrade that spends
// blueprints, coins and gems for the next one (a star flies from the button into its place), the
// performance readout with change arrows, the four part slots that open the parts list, and the
// part-installation tutorial. The page takes no input while the star flies; hiding or switching it off
// ends the flight at once, so it never stays locked. The looks categories come with the customizer.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/core/types/PartType.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Animation;
class GameObject;
class GrayscaleEffect;
class Image;
class ShineEffect;
class Sprite;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class CarPreview;
class ItemCard;
class NumberAnimator;
class ScrollHelper;
class TabHighlighter;
class UIProgressBar;
struct CarModel;
struct CarPart;
enum class CarStatusSource;
enum class PartStatusSource;

class ModifyWindow final : public ContentSliderItem {
public:
    enum class Category : std::int32_t { Upgrade = 0, Paints = 1, Rims = 2 };

    // The wait from the landed star to the performance readout and the page's input, seconds.
    static constexpr float UpgradeCallbackDelay = 0.2f;
    // The wait from a part change to the performance readout, seconds.
    static constexpr float PartChangeDelay = 0.2f;
    // How long the change arrows stay after the last animated readout, seconds.
    static constexpr float PerfStatusTime = 1.0f;
    // How far above the upgrade button the star rises before it flies to its place, screen pixels.
    static constexpr float StarRise = 200.0f;

    // ---- preview and layout ----
    Engine::Ref<CarPreview> carPreview;
    Engine::Ref<Engine::ShineEffect> carShiny;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<TabHighlighter> tab;
    Engine::Ref<Engine::GameObject> upgradePanel;
    Engine::Ref<Engine::GameObject> perfPanel;
    // ---- header ----
    Engine::Ref<Engine::GrayscaleEffect> useGrayScale;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> rarityTag;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Vantrel::UI::Label> typeLabel;
    std::vector<Engine::Ref<Engine::Image>> starIcons;
    // ---- performance ----
    Engine::Ref<NumberAnimator> speedLabel;
    Engine::Ref<NumberAnimator> hpLabel;
    Engine::Ref<NumberAnimator> meleeLabel;
    Engine::Ref<NumberAnimator> rangedLabel;
    Engine::Ref<Engine::Image> speedArrow;
    Engine::Ref<Engine::Image> hpArrow;
    Engine::Ref<Engine::Image> meleeArrow;
    Engine::Ref<Engine::Image> rangedArrow;
    // ---- blueprints and upgrade ----
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Vantrel::UI::Label> blueprints;
    Engine::Ref<Engine::Image> progressIcon;
    std::shared_ptr<Engine::Sprite> arrowSprite;
    std::shared_ptr<Engine::Sprite> arrowSpriteFull;
    Engine::Ref<Engine::Animation> arrowAnimation;
    Engine::Ref<Engine::ShineEffect> shinyEffect;
    std::shared_ptr<Engine::Sprite> coinSprite;
    std::shared_ptr<Engine::Sprite> gemSprite;
    Engine::Ref<Engine::GameObject> upgradeButton;
    Engine::Ref<Engine::Image> upgradeButtonImage;
    Engine::Ref<Engine::Image> upgradeButtonIcon;
    Engine::Ref<Vantrel::UI::Label> upgradeButtonPrice;
    Engine::Ref<Engine::GameObject> maxButton;
    std::shared_ptr<Engine::Sprite> availableBtnSprite;
    std::shared_ptr<Engine::Sprite> unavailableBtnSprite;
    Engine::Ref<Engine::Image> animatedStar;
    // ---- part slots: the empty slot, the installed part's card and the hint that a part is owned ----
    Engine::Ref<Engine::GameObject> enginePartSlot;
    Engine::Ref<ItemCard> enginePartCard;
    Engine::Ref<Engine::GameObject> enginePartTip;
    Engine::Ref<Engine::GameObject> armorPartSlot;
    Engine::Ref<ItemCard> armorPartCard;
    Engine::Ref<Engine::GameObject> armorPartTip;
    Engine::Ref<Engine::GameObject> meleePartSlot;
    Engine::Ref<ItemCard> meleePartCard;
    Engine::Ref<Engine::GameObject> meleePartTip;
    Engine::Ref<Engine::GameObject> rangedPartSlot;
    Engine::Ref<ItemCard> rangedPartCard;
    Engine::Ref<Engine::GameObject> rangedPartTip;
    // ---- tutorial ----
    Engine::Ref<AlphaAnim> partTutorialTip;
    Engine::Ref<AlphaAnim> hpTutorialTip;

    // The page, once started; null while none lives.
    static ModifyWindow* Instance();
    // Opens the page on a car: its new mark cleared, its body on the player car.
    static void ShowCar(const std::shared_ptr<CarModel>& car);
    // The car the page shows: the one it was opened on, else the car in use; null when there is none.
    static std::shared_ptr<CarModel> ShownCar();

    void UpdateInfo();
    void UpdateStars();
    void UpdateBps(bool animate);
    void UpdatePerformance(bool animate);
    void UpdateParts();
    void ResetPerfStatus();

    void OnUpgradeClick();
    void OnUseClick();
    void OnBackClick();
    void OnEngineSlotClick();
    void OnArmorSlotClick();
    void OnMeleeSlotClick();
    void OnRangedSlotClick();
    void OnHpTutorialOkClick();
    void UpgradeCallback();
    void PartChangeCallback();
    void ShowLockedPopup();
    void OnCarStatusChange(const CarModel& carModel, int bpAmount, CarStatusSource source);
    void OnPartStatusChange(const CarPart& carPart, PartStatusSource source);
    // Shows one category's panel and marks its tab; the looks categories show nothing of their own yet.
    void SwitchCategory(int id);
    void OnMainMenuDragStart();
    void OnMainMenuDragEnd();

    Category CurrentCategory() const { return _category; }
    // The flying star is under way: from the upgrade until its landing's delayed call.
    bool Upgrading() const { return _upgrading; }

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr std::string_view UpgradeRoutine = "UpgradeAnimation";
    static constexpr std::string_view UpgradeCall = "UpgradeCallback";
    static constexpr std::string_view PartChangeCall = "PartChangeCallback";
    static constexpr std::string_view ResetPerfCall = "ResetPerfStatus";

    Engine::Routine UpgradeAnimation();
    // Ends a star still flying: no star, the new stars, the page taking input again.
    void EndUpgrade();
    // The page's own will-show, will-hide and hidden events.
    void OnPageWillShow();
    void OnPageWillHide();
    void OnPageHidden();
    void UpdateSlot(PartType type, Engine::GameObject* slot, ItemCard* card, Engine::GameObject* tip);
    void OnSlotCardClick(ItemCard* card);

    Category _category = Category::Upgrade;
    bool _subscribed = false;
    bool _upgrading = false;
    static inline std::shared_ptr<CarModel> s_car;
};

} // namespace Game
