#pragma once
// The garage's car page of the main menu, the screen Modify: one car (the one the car lists opened it
// on, else the car in use) on the garage stage with its header, its stars and the upgrade that spends
// blueprints, coins and gems for the next one (a star flies from the button into its place), the
// performance readout with change arrows, the four part slots that open the parts list, and the
// part-installation tutorial. The page takes no input while the star flies; hiding or switching it off
// ends the flight at once, so it never stays locked. The Paints and Rims categories offer the car's
// looks as cards: a tap installs an unlocked look at once and previews any look on the car; locked looks
// tapped make up a selection (one per look type) that is bought with gems in one go, and every way off
// the page while a selection exists first offers to buy it. A second button unlocks every look of the
// car at a fixed price.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/core/types/PartType.h"
#include "game/garage/VisualSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
class CardCategory;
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
    // ---- looks: body colours, decals, rims and rim colours, each a titled group of cards ----
    Engine::Ref<CardCategory> colorCategory;
    Engine::Ref<CardCategory> stickerCategory;
    Engine::Ref<CardCategory> rimsCategory;
    Engine::Ref<CardCategory> rimsColorCategory;
    Engine::Ref<ItemCard> cardWidget; // the template the look cards are made from
    Engine::Ref<Engine::GameObject> unlockVisualBtn;
    Engine::Ref<Vantrel::UI::Label> unlockVisualPrice;
    Engine::Ref<Engine::GameObject> unlockAllVisualsBtn;
    Engine::Ref<Vantrel::UI::Label> unlockAllVisualsPrice;
    Engine::Ref<Vantrel::UI::Label> discountBadge;

    // The per-cent figure of the unlock-all button's badge.
    static constexpr const char* DiscountPercent = "70";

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
    // Shows one category's panel and marks its tab; a looks category builds its cards on first use and
    // turns the garage car to where its looks are best seen.
    void SwitchCategory(int id);
    // ---- looks ----
    void SetupVisualCards();
    void UpdateVisualCards();
    void UpdateVisualButtons();
    // Ends the preview and empties the selection.
    void ClearSelectedVisuals();
    void OnVisualCardClick(ItemCard* card);
    // The sum of the gem prices of the selected looks.
    int GetSelectedVisualPrice() const;
    std::string GetUnlockSelectedDesc() const;
    std::string GetUnlockAllDesc() const;
    void OnUnlockSelectedVisualsClick();
    void OnUnlockAllVisualsClick();
    // Leaves the page, first offering to buy a selection.
    void CheckLeaving();
    void UnlockSelectedVisualsCallback();
    void UnlockAllVisualsCallback();
    void OnLeaveConfirmCancel();
    void OnGoToShop();
    // The page is about to slide away: a selection brings it back and asks first.
    void OnWillHide();
    void OnMainMenuDragStart();
    void OnMainMenuDragEnd();

    Category CurrentCategory() const { return _category; }
    // The flying star is under way: from the upgrade until its landing's delayed call.
    bool Upgrading() const { return _upgrading; }
    const std::vector<VisualPart>& VisualParts() const { return _visualParts; }
    const std::vector<Engine::Ref<ItemCard>>& VisualCards() const { return _visualCards; }
    const std::vector<VisualPart>& SelectedParts() const { return _selectedParts; }
    // The card showing that look; null when none does.
    ItemCard* CardOf(const VisualPart& part) const;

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
    void OnPageHidden();
    // The leave question over the selection; `cancel` runs when it is declined.
    void AskToBuySelection(std::function<void()> cancel);
    // The unlock texts' tail: the look types and their counts in the warning colour.
    static std::string UnlockDesc(const std::string& key, const std::vector<std::pair<VisualType, int>>& lines);
    void UpdateSlot(PartType type, Engine::GameObject* slot, ItemCard* card, Engine::GameObject* tip);
    void OnSlotCardClick(ItemCard* card);

    Category _category = Category::Upgrade;
    bool _subscribed = false;
    bool _upgrading = false;
    bool _shouldRefreshCards = true;
    int _cardsCarId = -1; // the car the look cards were built for
    std::vector<VisualPart> _visualParts;
    std::vector<Engine::Ref<ItemCard>> _visualCards;
    std::vector<VisualPart> _selectedParts;
    static inline std::shared_ptr<CarModel> s_car;
};

} // namespace Game
