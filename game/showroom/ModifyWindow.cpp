/*
 * Runs the garage page for one car: header, stars, blueprint progress, performance figures, part
 * slots and look cards, with the purchases made from them. Car data is read through ShownCar at
 * each refresh, so changing the car means changing s_car and refreshing. Start hooks the page to
 * the menu, car and part events, whose changes come back as refreshes, and OnDestroy unhooks it. A
 * tapped look is previewed and, while locked, held in _selectedParts until a popup's callback
 * takes the gems, unlocks and installs it, or until ClearSelectedVisuals drops it. A star upgrade
 * is paid for first and animated afterwards, with _upgrading set until UpgradeCallback or
 * EndUpgrade gives the controls back.
 */
#include "game/showroom/ModifyWindow.h"

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GrayscaleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/menus/CardPopup.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/ItemCard.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/TabHighlighter.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/showroom/CarPresentation.h"
#include "game/showroom/CarPreview.h"
#include "game/showroom/PartsPopup.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

// SwitchCategory casts the tab's index straight to this enum, so the values have to follow the
// order of the tabs.
ENGINE_REFLECT_ENUM(ModifyWindow::Category, "Game.ModifyWindow+Category", VALUE(Upgrade), VALUE(Paints),
                    VALUE(Rims));
// The code tests these object references before calling through them, so a page laid out without
// some label or panel skips that piece and carries on.
ENGINE_REFLECT_BASES(ModifyWindow, "Game.ModifyWindow", BASES(ContentSliderItem), FIELD(carPreview),
                     FIELD(carShiny), FIELD(scrollHelper), FIELD(tab), FIELD(upgradePanel), FIELD(perfPanel),
                     FIELD(useGrayScale), FIELD(nameLabel), FIELD(rarityTag), FIELD(rarityLabel),
                     FIELD(typeLabel), FIELD(starIcons), FIELD(speedLabel), FIELD(hpLabel), FIELD(meleeLabel),
                     FIELD(rangedLabel), FIELD(speedArrow), FIELD(hpArrow), FIELD(meleeArrow),
                     FIELD(rangedArrow), FIELD(progressBar), FIELD(blueprints), FIELD(progressIcon),
                     FIELD(arrowSprite), FIELD(arrowSpriteFull), FIELD(arrowAnimation), FIELD(shinyEffect),
                     FIELD(coinSprite), FIELD(gemSprite), FIELD(upgradeButton), FIELD(upgradeButtonImage),
                     FIELD(upgradeButtonIcon), FIELD(upgradeButtonPrice), FIELD(maxButton),
                     FIELD(availableBtnSprite), FIELD(unavailableBtnSprite), FIELD(animatedStar),
                     FIELD(enginePartSlot), FIELD(enginePartCard), FIELD(enginePartTip), FIELD(armorPartSlot),
                     FIELD(armorPartCard), FIELD(armorPartTip), FIELD(meleePartSlot), FIELD(meleePartCard),
                     FIELD(meleePartTip), FIELD(rangedPartSlot), FIELD(rangedPartCard), FIELD(rangedPartTip),
                     FIELD(partTutorialTip), FIELD(hpTutorialTip), FIELD(colorCategory), FIELD(stickerCategory),
                     FIELD(rimsCategory), FIELD(rimsColorCategory), FIELD(cardWidget), FIELD(unlockVisualBtn),
                     FIELD(unlockVisualPrice), FIELD(unlockAllVisualsBtn), FIELD(unlockAllVisualsPrice),
                     FIELD(discountBadge));

namespace {

// Set in Start and cleared in OnDestroy, so it is null before a page has started.
Engine::Ref<ModifyWindow> s_modifyInstance;

// Stays silent when there is no sound manager.
void PlayModifySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound, 1.0f, 1.0f, 0.0f);
}

void ShowModifyPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A key's text in the active language with `values` in its placeholders; the key when it has none.
std::string ModifyFormattedText(const std::string& key, const std::vector<std::string>& values) {
    // A missing service and a failed lookup both end at the key, so the caller always has some
    // text to show.
    std::string text;
    if (auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>())
        if (localization->TryGetStringFormat(key, text, values)) return text;
    return key;
}

// The world length of one screen pixel under `transform`: one unit on an overlay canvas, through the
// canvas's camera (or the UI service's) otherwise.
float ModifyPixelSize(Engine::Transform* transform) {
    Engine::Canvas* canvas = transform ? transform->gameObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
    // A nested canvas takes its render mode and camera from the root canvas, so the root is the
    // one to ask.
    if (canvas) canvas = canvas->rootCanvas();
    if (canvas == nullptr || canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay) return 1.0f;
    Engine::Camera* camera = canvas->worldCamera();
    if (camera == nullptr)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) camera = ui->Camera();
    if (camera == nullptr) return 1.0f;
    // The two screen points lie one pixel apart in x, so the distance between their world
    // positions is the length of a pixel.
    const float size = Engine::Vector3::Distance(camera->ScreenToWorldPoint({0, 0, 0}),
                                                 camera->ScreenToWorldPoint({1, 0, 0}));
    // A zero or non-finite distance would wreck the positions computed from it, so such a result
    // falls back to 1.
    return std::isfinite(size) && size > 0.0f ? size : 1.0f;
}

// The owned part object of an installed part.
std::shared_ptr<CarPart> OwnedInstalledPart(const CarPart* part) {
    // The part system reports the installed part as a raw pointer, while a card takes a shared
    // one. Looking the address up among the owned parts shares the existing ownership; wrapping
    // the raw pointer in a new shared_ptr would delete the part twice. A part that is not in the
    // list gives null, which UpdateSlot treats as an empty slot.
    if (!part) return nullptr;
    for (const auto& owned : PartSystem::Parts())
        if (owned.get() == part) return owned;
    return nullptr;
}

// Stays true through the whole lesson, whose stages are reported as "start", "choose_part", "hp"
// and "pass"; OnHpTutorialOkClick finishes the step.
bool InstallPartTutorialOpen() {
    return !TutorialSystem::CheckFinished(TutorialStep::InstallPart);
}

// The page's buttons reach its handlers through their designer events.
[[maybe_unused]] const bool s_modifyCommandsRegistered = [] {
    // Runs once during static initialisation; the constant exists only for this side effect. The
    // names are plain strings, so renaming a method does not change the name a button asks for,
    // and the compiler will not point out the difference.
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&ModifyWindow::OnUpgradeClick>("Game.ModifyWindow", "OnUpgradeClick");
    registry.Register<&ModifyWindow::OnUseClick>("Game.ModifyWindow", "OnUseClick");
    registry.Register<&ModifyWindow::OnBackClick>("Game.ModifyWindow", "OnBackClick");
    registry.Register<&ModifyWindow::OnEngineSlotClick>("Game.ModifyWindow", "OnEngineSlotClick");
    registry.Register<&ModifyWindow::OnArmorSlotClick>("Game.ModifyWindow", "OnArmorSlotClick");
    registry.Register<&ModifyWindow::OnMeleeSlotClick>("Game.ModifyWindow", "OnMeleeSlotClick");
    registry.Register<&ModifyWindow::OnRangedSlotClick>("Game.ModifyWindow", "OnRangedSlotClick");
    registry.Register<&ModifyWindow::OnHpTutorialOkClick>("Game.ModifyWindow", "OnHpTutorialOkClick");
    registry.Register<&ModifyWindow::OnUnlockSelectedVisualsClick>("Game.ModifyWindow", "OnUnlockSelectedVisualsClick");
    registry.Register<&ModifyWindow::OnUnlockAllVisualsClick>("Game.ModifyWindow", "OnUnlockAllVisualsClick");
    registry.Register<&ModifyWindow::CheckLeaving>("Game.ModifyWindow", "CheckLeaving");
    return true;
}();

// The look types the page offers, in card order.
constexpr VisualType OfferedTypes[] = {VisualType::BodyColor, VisualType::Decal, VisualType::Rims,
                                       VisualType::RimsColor};

CarPresentation* GarageStage() {
    return CarPresentation::Instance();
}

} // namespace

ModifyWindow* ModifyWindow::Instance() {
    return s_modifyInstance.get();
}

// With no car chosen through ShowCar the page shows the car in use. The result can still be null,
// so callers check it.
std::shared_ptr<CarModel> ModifyWindow::ShownCar() {
    return s_car ? s_car : CarSystem::CurrentCarModel();
}

// s_car is set first because the refreshes below read the car through ShownCar. Passing null goes
// back to the car in use.
void ModifyWindow::ShowCar(const std::shared_ptr<CarModel>& car) {
    s_car = car;
    CarSystem::CheckFirstView(car);
    if (car)
        if (PlayerCar* player = PlayerCar::Instance()) player->SetBody(car->configId, false);
    // The look cards follow the car shown, so a tap never sells or installs a look of another car.
    if (ModifyWindow* page = Instance(); page && car && car->configId != page->_cardsCarId) {
        // On the Upgrade tab the flag just waits, and SwitchCategory rebuilds the cards when a
        // look tab is opened. On a look tab the cards are visible, so they are rebuilt at once,
        // which also clears the flag.
        page->_shouldRefreshCards = true;
        if (page->_category != Category::Upgrade) page->SetupVisualCards();
    }
    UIManager::ShowInterface(InterfaceType::Modify, true);
}

// ---- life cycle ------------------------------------------------------------------------------------

void ModifyWindow::Start() {
    s_modifyInstance = this;
    UpdateInfo();
    if (discountBadge) discountBadge->SetParameter(0, DiscountPercent);
    if (unlockAllVisualsPrice)
        unlockAllVisualsPrice->SetTextDirectly(ShopSystem::FormatCurrency(VisualSystem::Config().unlockAllGems, false));
    UpdateVisualButtons();
    // Each handler added from here on needs an equal Remove in OnDestroy. The events of MainMenu,
    // CarSystem and PartSystem do not belong to this page, so a handler left on them would be
    // called on a destroyed object.
    if (tab) tab->OnChange.Add(Engine::Delegate<void(int)>(this, &ModifyWindow::SwitchCategory));
    ContentSliderItem::OnWillShow.Add(Engine::Delegate<void()>(this, &ModifyWindow::OnPageWillShow));
    ContentSliderItem::OnWillHide.Add(Engine::Delegate<void()>(this, &ModifyWindow::OnWillHide));
    ContentSliderItem::OnHidden.Add(Engine::Delegate<void()>(this, &ModifyWindow::OnPageHidden));
    MainMenu::OnDragStart.Add(Engine::Delegate<void()>(this, &ModifyWindow::OnMainMenuDragStart));
    MainMenu::OnDragEnd.Add(Engine::Delegate<void()>(this, &ModifyWindow::OnMainMenuDragEnd));
    CarSystem::OnCarStatusChange.Add(
        Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &ModifyWindow::OnCarStatusChange));
    PartSystem::OnPartStatusChange.Add(
        Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &ModifyWindow::OnPartStatusChange));
    for (ItemCard* card : {enginePartCard.get(), armorPartCard.get(), meleePartCard.get(), rangedPartCard.get()})
        if (card) card->OnClick.Add(Engine::Delegate<void(ItemCard*)>(this, &ModifyWindow::OnSlotCardClick));
    // Tells OnDestroy that there are handlers to remove; a page destroyed before Start ran has
    // none.
    _subscribed = true;
}

void ModifyWindow::OnDestroy() {
    if (_subscribed) {
        if (tab) tab->OnChange.Remove(Engine::Delegate<void(int)>(this, &ModifyWindow::SwitchCategory));
        ContentSliderItem::OnWillShow.Remove(Engine::Delegate<void()>(this, &ModifyWindow::OnPageWillShow));
        ContentSliderItem::OnWillHide.Remove(Engine::Delegate<void()>(this, &ModifyWindow::OnWillHide));
        ContentSliderItem::OnHidden.Remove(Engine::Delegate<void()>(this, &ModifyWindow::OnPageHidden));
        MainMenu::OnDragStart.Remove(Engine::Delegate<void()>(this, &ModifyWindow::OnMainMenuDragStart));
        MainMenu::OnDragEnd.Remove(Engine::Delegate<void()>(this, &ModifyWindow::OnMainMenuDragEnd));
        CarSystem::OnCarStatusChange.Remove(
            Engine::Delegate<void(const CarModel&, int, CarStatusSource)>(this, &ModifyWindow::OnCarStatusChange));
        PartSystem::OnPartStatusChange.Remove(
            Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &ModifyWindow::OnPartStatusChange));
        for (ItemCard* card :
             {enginePartCard.get(), armorPartCard.get(), meleePartCard.get(), rangedPartCard.get()})
            if (card) card->OnClick.Remove(Engine::Delegate<void(ItemCard*)>(this, &ModifyWindow::OnSlotCardClick));
        // These cards were hooked up one by one as SetupVisualCards created them, not in Start, so
        // they are released from the list that holds them.
        for (const auto& card : _visualCards)
            if (card) card->OnClick.Remove(Engine::Delegate<void(ItemCard*)>(this, &ModifyWindow::OnVisualCardClick));
        _subscribed = false;
    }
    if (carPreview) carPreview->Release();
    // Another page may have registered itself in the meantime, and its entry must not be wiped by
    // this one.
    if (s_modifyInstance.get() == this) s_modifyInstance.Reset();
}

// The page can be enabled while another window is in front, and then the preview is left alone;
// OnPageWillShow sets it up when the page is really opened.
void ModifyWindow::OnEnable() {
    if (MainMenu::CurrentWindow() == InterfaceType::Modify && carPreview) carPreview->Setup();
}

// EndUpgrade has to come before s_car is cleared: it redraws the stars through ShownCar, which
// would otherwise already answer with the car in use.
void ModifyWindow::OnDisable() {
    EndUpgrade();
    s_car = nullptr;
    if (carPreview) carPreview->Release();
}

// The cards are rebuilt here only if a look tab is open. On the Upgrade tab that work is left to
// SwitchCategory, so a visit that never opens the looks does not pay for it.
void ModifyWindow::OnPageWillShow() {
    UpdateInfo();
    if (carPreview) carPreview->Setup();
    if (_category != Category::Upgrade) {
        const std::shared_ptr<CarModel> car = ShownCar();
        if (_shouldRefreshCards || (car && car->configId != _cardsCarId)) SetupVisualCards();
    }
    // UpdateInfo has just set the armor tip, which UpdateSlot shows for an empty slot when the
    // player owns a part of that type. The lesson therefore starts only when there is something to
    // install, and it depends on UpdateInfo having run first.
    if (InstallPartTutorialOpen() && armorPartTip && armorPartTip->activeInHierarchy()) {
        if (partTutorialTip) partTutorialTip->SetActive(true, false);
        if (armorPartSlot) UIManager::SetHighlight(armorPartSlot.get(), true);
        TutorialSystem::SetTutorialStatus(TutorialStep::InstallPart, "start");
    }
}


// The upgrade is finished while s_car still names its car, as in OnDisable. Going back to the
// Upgrade tab makes the next visit start there, and that switch builds no cards.
void ModifyWindow::OnPageHidden() {
    EndUpgrade();
    s_car = nullptr;
    if (carPreview) carPreview->Release();
    SwitchCategory(static_cast<int>(Category::Upgrade));
}

// Locks the page's own scrolling while the main menu is dragged, so one gesture does not move
// both; OnMainMenuDragEnd unlocks it.
void ModifyWindow::OnMainMenuDragStart() {
    if (scrollHelper) scrollHelper->SetScrollable(false);
}

void ModifyWindow::OnMainMenuDragEnd() {
    if (scrollHelper) scrollHelper->SetScrollable(true);
}

void ModifyWindow::SwitchCategory(int id) {
    const auto category = static_cast<Category>(id);
    // Besides saving work, this ends the recursion if setting the tab's index below raises its
    // change event again, because _category already holds the new value by then.
    if (category == _category) return;
    CarPresentation* stage = GarageStage();
    if (category == Category::Paints || category == Category::Rims) {
        const std::shared_ptr<CarModel> car = ShownCar();
        // The cards have to be in place before the groups are shown further down, since a group
        // appears only if it holds an active card.
        if (_shouldRefreshCards || (car && car->configId != _cardsCarId)) SetupVisualCards();
        if (stage) stage->SetPreviewAngle(category == Category::Paints ? VisualType::BodyColor : VisualType::Rims);
    } else if (stage) {
        stage->ResetPreviewAngle();
    }
    _category = category;
    // A rebuild above has already refreshed the buttons, but with the old _category, so they are
    // worked out again now that it has changed.
    UpdateVisualButtons();
    if (tab) tab->SetActiveIndex(id, false);
    ShowModifyPart(upgradePanel, category == Category::Upgrade);
    // Hides a group without cards, so no empty section is left on the tab. It reads activeSelf,
    // not the state in the hierarchy: inside a group that is hidden at the moment each card counts
    // as inactive in the hierarchy, and the group could never be shown again.
    const auto showCategory = [](const Engine::Ref<CardCategory>& group, bool inCategory) {
        if (!group) return;
        bool holdsCards = false;
        if (group->content) {
            Engine::Transform* content = group->content->transform();
            for (int i = 0; i < content->childCount() && !holdsCards; ++i)
                holdsCards = content->GetChild(i)->gameObject()->activeSelf();
        }
        group->gameObject()->SetActive(inCategory && holdsCards);
    };
    showCategory(colorCategory, category == Category::Paints);
    showCategory(stickerCategory, category == Category::Paints);
    showCategory(rimsCategory, category == Category::Rims);
    showCategory(rimsColorCategory, category == Category::Rims);
}

// ---- looks ------------------------------------------------------------------------------------------

void ModifyWindow::SetupVisualCards() {
    // Lists the looks type by type and pairs look i with card i. Cards are pooled: they are all
    // hidden first, then reused in order, and new ones are made only when the pool runs out. After
    // a car with 15 looks, a car with 12 reuses cards 0 to 11 and leaves 12 to 14 hidden.
    _visualParts.clear();
    for (VisualType type : OfferedTypes) {
        const std::vector<VisualPart> parts = VisualSystem::GetParts(type);
        _visualParts.insert(_visualParts.end(), parts.begin(), parts.end());
    }
    for (const auto& card : _visualCards)
        if (card) card->gameObject()->SetActive(false);
    const auto categoryOf = [this](VisualType type) -> CardCategory* {
        switch (type) {
        case VisualType::BodyColor: return colorCategory.get();
        case VisualType::Decal: return stickerCategory.get();
        case VisualType::Rims: return rimsCategory.get();
        case VisualType::RimsColor: return rimsColorCategory.get();
        default: return nullptr;
        }
    };
    for (std::size_t i = 0; i < _visualParts.size(); ++i) {
        const VisualPart& part = _visualParts[i];
        CardCategory* category = categoryOf(part.type);
        Engine::Transform* content = category && category->content ? category->content->transform() : nullptr;
        ItemCard* card = i < _visualCards.size() ? _visualCards[i].get() : nullptr;
        if (!card) {
            // Without a template or a created card the loop stops; the remaining looks stay in
            // _visualParts but get no card.
            if (!cardWidget) break;
            Engine::GameObject* made = Engine::Instantiate(cardWidget->gameObject(), content, false);
            card = made ? made->GetComponent<ItemCard>() : nullptr;
            if (!card) break;
            if (card->button) card->button->SetInteractable(true);
            // Done only for a new card. A reused card already has the handler, and adding it again
            // would run each tap twice.
            card->OnClick.Add(Engine::Delegate<void(ItemCard*)>(this, &ModifyWindow::OnVisualCardClick));
            // An empty entry in the middle of the pool is filled in place, which keeps card i
            // matched with look i.
            if (i < _visualCards.size()) _visualCards[i] = card;
            else _visualCards.emplace_back(card);
        }
        card->SetData(part);
        if (content) {
            // A reused card may sit in another group: if the last car had 5 colours and this one
            // has 6, the card at index 5 moves from another type's group to the colours. Making
            // each card the last child in turn leaves every group in the order of _visualParts.
            card->transform()->SetParent(content, false);
            card->transform()->SetAsLastSibling();
        }
        card->gameObject()->SetActive(true);
    }
    // Records whose looks the cards show; ShowCar, OnPageWillShow and SwitchCategory compare
    // against it to notice another car.
    if (const std::shared_ptr<CarModel> car = ShownCar()) _cardsCarId = car->configId;
    // The selection may hold looks of the previous car. This runs after _visualParts is filled
    // because the button refresh inside it reads that list.
    ClearSelectedVisuals();
    if (unlockVisualPrice) unlockVisualPrice->SetTextDirectly("0");
    _shouldRefreshCards = false;
}

// The look is copied before it is handed back, because Visual() points into the card and SetData
// is about to replace what it points to. Giving a card its own look again makes it pick up a
// changed state.
void ModifyWindow::UpdateVisualCards() {
    for (const auto& card : _visualCards)
        if (card)
            if (const VisualPart* part = card->Visual()) card->SetData(VisualPart(*part));
}

void ModifyWindow::UpdateVisualButtons() {
    // all_of is true for an empty list, so both buttons stay hidden until the cards have been set
    // up.
    const bool allUnlocked =
        std::all_of(_visualParts.begin(), _visualParts.end(), [](const VisualPart& part) { return part.Unlocked(); });
    const bool customizing = _category != Category::Upgrade;
    // The button for the selection also needs a price above zero, so it disappears as soon as
    // nothing locked is selected.
    ShowModifyPart(unlockVisualBtn, !allUnlocked && customizing && GetSelectedVisualPrice() > 0);
    ShowModifyPart(unlockAllVisualsBtn, !allUnlocked && customizing);
}

// Drops the preview and the selection together, so the car no longer shows a look that is not
// selected, then redraws the buttons and cards that depend on them.
void ModifyWindow::ClearSelectedVisuals() {
    VisualSystem::ResetPreview();
    _selectedParts.clear();
    UpdateVisualButtons();
    UpdateVisualCards();
}

ItemCard* ModifyWindow::CardOf(const VisualPart& part) const {
    // Pooled cards that are hidden still hold the look of an earlier setup, so only active ones
    // may match.
    for (const auto& card : _visualCards)
        if (card && card->gameObject()->activeSelf())
            if (const VisualPart* shown = card->Visual(); shown && *shown == part) return card.get();
    return nullptr;
}

void ModifyWindow::OnVisualCardClick(ItemCard* card) {
    const VisualPart* held = card ? card->Visual() : nullptr;
    if (!held) return;
    // A copy is needed: the card's look is replaced by SetupVisualCards and UpdateVisualCards
    // below, and the pointer must not be relied on after that.
    const VisualPart part = *held;
    if (const std::shared_ptr<CarModel> car = ShownCar(); car && car->configId != part.carId) {
        // A card left from another car: show the shown car's looks instead of touching that car.
        SetupVisualCards();
        return;
    }
    // An owned look costs nothing more, so a tap installs it at once without a popup.
    if (part.Unlocked() && !part.Installed()) {
        VisualSystem::InstallPart(part);
        PlayModifySound(SoundManager::Sound::Install);
    }
    VisualSystem::PreviewPart(part);
    // Keeps at most one selected look per type. Say a colour for 30 gems and a decal for 50 are
    // selected, 80 in total: tapping a locked colour for 40 replaces the first and gives 90, while
    // tapping an owned colour removes it and leaves 50. Switching between look tabs keeps the
    // selection, so looks of several types can be bought together.
    std::erase_if(_selectedParts, [&part](const VisualPart& selected) { return selected.type == part.type; });
    if (!part.Unlocked()) {
        // Leaving a look without a price row out of the selection matters, since
        // GetSelectedVisualPrice would count it as 0 and the purchase would unlock it for nothing.
        if (part.Price()) {
            _selectedParts.push_back(part);
        } else {
            std::string message = "The look ";
            message += part.Id();
            message += " has no price; it is shown but cannot be bought";
            Engine::Debug::LogWarning(message);
        }
    }
    // At a price of 0 the label keeps its old text, which is not seen because UpdateVisualButtons
    // hides the button.
    if (const int price = GetSelectedVisualPrice(); price > 0 && unlockVisualPrice)
        unlockVisualPrice->SetTextDirectly(ShopSystem::FormatCurrency(price, false));
    UpdateVisualCards();
    UpdateVisualButtons();
    if (CarPresentation* stage = GarageStage()) stage->SetPreviewAngle(part.type);
    if (scrollHelper)
        if (auto* rect = Engine::RectTransform::Of(card->transform()))
            scrollHelper->JumpToItemIfOutside(rect, true);
    UIManager::ReportElementClick("visual_card", "", part.Id());
}

// This sum is used for the button, for the popup and for the gems taken, so the three agree as
// long as the selection does not change between them.
int ModifyWindow::GetSelectedVisualPrice() const {
    int price = 0;
    for (const VisualPart& part : _selectedParts)
        if (const VisualPriceConfig* row = part.Price()) price += row->gems;
    return price;
}

// Builds the localized heading and under it one line per type in the warning colour, such as the
// type's name followed by " x3" for a count of 3. The result contains colour tags, so the popup
// showing it must be allowed to use markup.
std::string ModifyWindow::UnlockDesc(const std::string& key, const std::vector<std::pair<VisualType, int>>& lines) {
    std::string text = LocalizedText(key);
    text += "\n<color=#";
    text += Engine::Color::ToHtmlStringRGB(GraphicManager::WarningColor());
    text += ">";
    for (const auto& [type, count] : lines) {
        text += "\n";
        text += LocalizedText(VisualSystem::GetTypeLocaleString(type));
        text += " x";
        text += std::to_string(count);
    }
    text += "</color>";
    return text;
}

std::string ModifyWindow::GetUnlockSelectedDesc() const {
    std::vector<std::pair<VisualType, int>> lines;
    // The count is 1 because the selection holds no more than one look of a type.
    for (const VisualPart& part : _selectedParts) lines.emplace_back(part.type, 1);
    return UnlockDesc("UNLOCK_CUSTOMIZATIONS_DESC", lines);
}

// Counts the locked looks of each type among those on the page: 10 colours with 4 unlocked give a
// line ending in "x6". A type that is complete, or that the page does not offer, gets no line.
std::string ModifyWindow::GetUnlockAllDesc() const {
    std::vector<std::pair<VisualType, int>> lines;
    for (int value = 0; value < VisualProfile::ArraySize - 1; ++value) {
        const auto type = static_cast<VisualType>(value);
        int locked = 0;
        for (const VisualPart& part : _visualParts)
            if (part.type == type && !part.Unlocked()) ++locked;
        if (locked > 0) lines.emplace_back(type, locked);
    }
    return UnlockDesc("UNLOCK_ALL_CUSTOMIZATIONS_DESC", lines);
}

void ModifyWindow::OnUnlockSelectedVisualsClick() {
    // The popup keeps the callback and may outlive the page, so the callback holds a Ref and does
    // nothing once the page is gone.
    Engine::Ref<ModifyWindow> self(this);
    if (InfoPopup* popup = InfoPopup::Instance()) {
        popup->Show(LocalizedText("UNLOCK_CUSTOMIZATIONS_TITLE"), GetUnlockSelectedDesc(), CurrencyType::Gem,
                    GetSelectedVisualPrice(), [self] { if (self) self->UnlockSelectedVisualsCallback(); }, nullptr,
                    true);
        popup->AllowMessageMarkup();
    }
}

void ModifyWindow::OnUnlockAllVisualsClick() {
    Engine::Ref<ModifyWindow> self(this);
    if (InfoPopup* popup = InfoPopup::Instance()) {
        popup->Show(LocalizedText("UNLOCK_CUSTOMIZATIONS_TITLE"), GetUnlockAllDesc(), CurrencyType::Gem,
                    VisualSystem::Config().unlockAllGems, [self] { if (self) self->UnlockAllVisualsCallback(); },
                    nullptr, true);
        popup->AllowMessageMarkup();
    }
}

void ModifyWindow::UnlockSelectedVisualsCallback() {
    const int price = GetSelectedVisualPrice();
    // The gems are taken before anything is unlocked, so a refusal leaves the looks and the
    // selection as they were and only offers the way to the shop.
    if (!ShopSystem::TakeCurrency(CurrencyType::Gem, price, CurrencySource::Customize)) {
        Engine::Ref<ModifyWindow> self(this);
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, price, [self] { if (self) self->OnGoToShop(); });
        return;
    }
    // The loop runs over a copy, so it stays valid even if unlocking or installing a look leads
    // back to code that empties _selectedParts.
    const std::vector<VisualPart> bought = _selectedParts;
    for (const VisualPart& part : bought) {
        // The look is unlocked before it is installed, so nothing locked is put on the car.
        VisualSystem::UnlockPart(part);
        VisualSystem::InstallPart(part);
    }
    ClearSelectedVisuals();
    PlayModifySound(SoundManager::Sound::Install);
}

void ModifyWindow::UnlockAllVisualsCallback() {
    const int price = VisualSystem::Config().unlockAllGems;
    if (!ShopSystem::TakeCurrency(CurrencyType::Gem, price, CurrencySource::Customize)) {
        Engine::Ref<ModifyWindow> self(this);
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, price, [self] { if (self) self->OnGoToShop(); });
        return;
    }
    // Unlocking covers every look of the shown car, but the loop below installs only the ones the
    // player had selected; the others wait to be tapped.
    if (const std::shared_ptr<CarModel> car = ShownCar()) VisualSystem::UnlockAll(car->configId);
    const std::vector<VisualPart> selected = _selectedParts;
    for (const VisualPart& part : selected) VisualSystem::InstallPart(part);
    ClearSelectedVisuals();
    PlayModifySound(SoundManager::Sound::Install);
}

// Declining gives up the selection but does not leave the page. With nothing selected, the next
// press of back goes through without a question.
void ModifyWindow::OnLeaveConfirmCancel() {
    ClearSelectedVisuals();
}

// The selection has to be emptied before the shop opens; otherwise OnWillHide would find it
// pending and bring this page back in front.
void ModifyWindow::OnGoToShop() {
    ClearSelectedVisuals();
}

void ModifyWindow::AskToBuySelection(std::function<void()> cancel) {
    ConfirmPopup* popup = ConfirmPopup::Instance();
    if (!popup) {
        // Without a popup the player cannot answer, so it counts as declined; the selection is
        // then cleared by the caller's callback and does not block the way out.
        if (cancel) cancel();
        return;
    }
    Engine::Ref<ModifyWindow> self(this);
    popup->Show(LocalizedText("UNLOCK_CUSTOMIZATIONS_TITLE"), GetUnlockSelectedDesc(), CurrencyType::Gem,
                GetSelectedVisualPrice(), [self] { if (self) self->UnlockSelectedVisualsCallback(); },
                std::move(cancel), true);
    popup->AllowMessageMarkup();
}

// Leaves at once when nothing is selected. Otherwise it asks and stays: neither answer closes the
// page, but both a completed purchase and a refusal empty the selection, so the next attempt gets
// out.
void ModifyWindow::CheckLeaving() {
    if (_selectedParts.empty()) {
        VisualSystem::ResetPreview();
        UIManager::ShowLastInterface();
        return;
    }
    Engine::Ref<ModifyWindow> self(this);
    AskToBuySelection([self] { if (self) self->OnLeaveConfirmCancel(); });
}

// Catches the ways off the page that do not pass through the back button.
void ModifyWindow::OnWillHide() {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car || !car->unlocked || _selectedParts.empty()) {
        VisualSystem::ResetPreview();
        return;
    }
    // The page is already on its way out, so it is called back before the question is asked. This
    // does not loop, because a purchase or a refusal empties the selection and the next hide takes
    // the branch above.
    UIManager::ShowInterface(InterfaceType::Modify, true);
    Engine::Ref<ModifyWindow> self(this);
    AskToBuySelection([self] { if (self) self->OnLeaveConfirmCancel(); });
}

// ---- header, stars and blueprints --------------------------------------------------------------------

void ModifyWindow::UpdateInfo() {
    // Without a car the labels keep their last text and the blueprint area stays as it is, while
    // stars and performance fall to zero. The part slots are filled either way, because they do
    // not depend on the shown car.
    const std::shared_ptr<CarModel> car = ShownCar();
    if (car) {
        if (nameLabel) nameLabel->SetText(car->NameLocaleKey());
        if (const char* key = car->RarityLocaleKey(); key && rarityLabel) rarityLabel->SetText(key);
        if (const char* key = car->TypeLocaleKey(); key && typeLabel) typeLabel->SetText(key);
        if (const CarConfig* config = car->Config(); config && rarityTag)
            rarityTag->SetColor(GraphicManager::GetRarityColor(config->rarity));
        if (useGrayScale) useGrayScale->SetEnabled(!car->unlocked);
    }
    UpdateStars();
    UpdateBps(false);
    UpdatePerformance(false);
    UpdateParts();
}

void ModifyWindow::UpdateStars() {
    const std::shared_ptr<CarModel> car = ShownCar();
    const int stars = car ? car->stars : 0;
    // With 3 stars the icons at indices 0, 1 and 2 are lit and the rest are dark.
    for (size_t i = 0; i < starIcons.size(); ++i)
        if (starIcons[i]) starIcons[i]->SetEnabled(static_cast<int>(i) < stars);
}

void ModifyWindow::UpdateBps(bool animate) {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car) return;
    // A car at its maximum has no next step, so the method returns before asking for costs that
    // would not apply.
    if (car->stars >= car->MaxStars()) {
        if (progressBar) progressBar->gameObject()->SetActive(false);
        ShowModifyPart(upgradeButton, false);
        ShowModifyPart(maxButton, true);
        return;
    }
    const int held = car->bpAmount;
    const int cost = CarSystem::GetBpCost(*car);
    const int coins = CarSystem::GetCoinCost(*car);
    const int gems = CarSystem::GetGemCost(*car);
    ShowModifyPart(upgradeButton, car->unlocked);
    // The button has room for one currency, and coins win whenever they cost anything: 500 coins
    // show the coin and "500", while 0 coins and 20 gems show the gem and "20".
    if (upgradeButtonIcon) upgradeButtonIcon->SetSprite(coins > 0 ? coinSprite : gemSprite);
    if (upgradeButtonPrice) upgradeButtonPrice->SetTextDirectly(std::to_string(coins > 0 ? coins : gems));
    ShowModifyPart(maxButton, false);
    if (progressBar) {
        progressBar->gameObject()->SetActive(car->unlocked);
        // A cost of 0 counts as full, which also avoids dividing by zero. Holding 15 of 20 gives
        // 0.75; with more than needed, such as 25 of 20, the value 1.25 is passed on as it is.
        const float fill = cost != 0 ? static_cast<float>(held) / static_cast<float>(cost) : 1.0f;
        progressBar->UpdateFill(fill, animate, 0.0f);
    }
    if (blueprints) {
        std::string text = std::to_string(held);
        text += "/";
        text += std::to_string(cost);
        blueprints->SetTextDirectly(text);
    }
    // Looks at blueprints only. The button can show the available sprite while coins or gems are
    // short; OnUpgradeClick finds that out and explains it.
    const bool enough = held >= cost;
    if (progressIcon) progressIcon->SetSprite(enough ? arrowSpriteFull : arrowSprite);
    if (upgradeButtonImage) upgradeButtonImage->SetSprite(enough ? availableBtnSprite : unavailableBtnSprite);
    if (enough) {
        if (arrowAnimation) arrowAnimation->Play();
        if (shinyEffect) shinyEffect->Play(true);
    } else {
        // The effects may still be running from before: an upgrade can use up the blueprints that
        // started them.
        if (arrowAnimation) arrowAnimation->Stop();
        if (shinyEffect) shinyEffect->Stop(true);
    }
}

// ---- performance ------------------------------------------------------------------------------------

void ModifyWindow::UpdatePerformance(bool animate) {
    const std::shared_ptr<CarModel> car = ShownCar();
    const CarPerf perf = car ? PerfSystem::GetDisplayPerf(car->Perf()) : CarPerf{};
    // The arrays below are matched by index, so speed, hp, melee and ranged must keep this order
    // in all of them.
    NumberAnimator* labels[] = {speedLabel.get(), hpLabel.get(), meleeLabel.get(), rangedLabel.get()};
    Engine::Image* arrows[] = {speedArrow.get(), hpArrow.get(), meleeArrow.get(), rangedArrow.get()};
    const float values[] = {perf.speed, static_cast<float>(perf.hp), static_cast<float>(perf.melee),
                            static_cast<float>(perf.ranged)};
    // The old figures have to be read before SetValue overwrites them at the end, as they are what
    // the change is measured against. A non-finite one counts as 0.
    float shown[4];
    for (int i = 0; i < 4; ++i) {
        const float value = labels[i] ? labels[i]->Value() : 0.0f;
        shown[i] = std::isfinite(value) ? value : 0.0f;
    }
    // Clears the colours and arrows of an earlier change first; otherwise a figure that does not
    // change this time would keep its old mark.
    ResetPerfStatus();
    if (animate) {
        for (int i = 0; i < 4; ++i) {
            // Truncating ignores changes smaller than a whole point: from 120 to 120.6 gives 0 and
            // no mark, while from 120 to 118.5 gives -1 and a mark for a loss.
            const float difference = std::trunc(values[i] - shown[i]);
            if (difference == 0.0f) continue;
            const bool higher = difference > 0.0f;
            const Engine::Color colour = higher ? GraphicManager::HealthyColor() : GraphicManager::DangerColor();
            if (labels[i])
                if (Engine::Text* text = labels[i]->Text()) text->SetColor(colour);
            if (arrows[i]) {
                arrows[i]->SetColor(colour);
                arrows[i]->SetEnabled(true);
                arrows[i]->transform()->SetLocalRotation(higher ? Engine::Quaternion::identity()
                                                                : Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
            }
        }
        // A reset still pending from an earlier change would remove the new marks too soon, so it
        // is cancelled and the full time starts again.
        CancelInvoke(ResetPerfCall);
        Invoke(ResetPerfCall, [this] { ResetPerfStatus(); }, PerfStatusTime);
    }
    for (int i = 0; i < 4; ++i)
        if (labels[i]) labels[i]->SetValue(values[i], animate, 0.0f, animate);
}

// Hides the arrows and turns the figures white. It serves both as the clean start of
// UpdatePerformance and as its delayed end.
void ModifyWindow::ResetPerfStatus() {
    for (Engine::Image* arrow : {speedArrow.get(), hpArrow.get(), meleeArrow.get(), rangedArrow.get()})
        if (arrow) arrow->SetEnabled(false);
    for (NumberAnimator* label : {speedLabel.get(), hpLabel.get(), meleeLabel.get(), rangedLabel.get()})
        if (label)
            if (Engine::Text* text = label->Text()) text->SetColor(Engine::Color(1, 1, 1, 1));
}

// ---- part slots -------------------------------------------------------------------------------------

void ModifyWindow::UpdateSlot(PartType type, Engine::GameObject* slot, ItemCard* card, Engine::GameObject* tip) {
    // An installed part shows its card in place of the slot; otherwise the empty slot is shown,
    // with the card hidden.
    const std::shared_ptr<CarPart> installed = OwnedInstalledPart(PartSystem::GetInstalledPart(type));
    if (installed) {
        if (slot) slot->SetActive(false);
        if (card) {
            card->gameObject()->SetActive(true);
            card->SetData(installed);
        }
        return;
    }
    if (slot) slot->SetActive(true);
    if (card) card->gameObject()->SetActive(false);
    if (tip) {
        // The tip appears only if the player owns a part of this type; a type missing from the map
        // counts as none.
        const auto& counts = PartSystem::PartCountsByType();
        const auto found = counts.find(type);
        tip->SetActive(found != counts.end() && found->second > 0);
    }
}

void ModifyWindow::UpdateParts() {
    UpdateSlot(PartType::Engine, enginePartSlot.get(), enginePartCard.get(), enginePartTip.get());
    UpdateSlot(PartType::Armor, armorPartSlot.get(), armorPartCard.get(), armorPartTip.get());
    UpdateSlot(PartType::Melee, meleePartSlot.get(), meleePartCard.get(), meleePartTip.get());
    UpdateSlot(PartType::Ranged, rangedPartSlot.get(), rangedPartCard.get(), rangedPartTip.get());
}

// The card of an installed part does the same as its empty slot. Going through the slot handlers
// matters for armor, whose handler also moves the lesson on.
void ModifyWindow::OnSlotCardClick(ItemCard* card) {
    if (card == enginePartCard.get()) OnEngineSlotClick();
    else if (card == armorPartCard.get()) OnArmorSlotClick();
    else if (card == meleePartCard.get()) OnMeleeSlotClick();
    else if (card == rangedPartCard.get()) OnRangedSlotClick();
}

void ModifyWindow::OnEngineSlotClick() {
    if (PartsPopup* popup = PartsPopup::Instance()) popup->Show(PartType::Engine);
}

void ModifyWindow::OnArmorSlotClick() {
    // During the lesson the tip and the highlight are removed before the popup opens, so they do
    // not stay on while the player chooses a part.
    if (InstallPartTutorialOpen()) {
        if (partTutorialTip) partTutorialTip->SetActive(false, false);
        if (armorPartSlot) UIManager::SetHighlight(armorPartSlot.get(), false);
        TutorialSystem::SetTutorialStatus(TutorialStep::InstallPart, "choose_part");
    }
    if (PartsPopup* popup = PartsPopup::Instance()) popup->Show(PartType::Armor);
}

void ModifyWindow::OnMeleeSlotClick() {
    if (PartsPopup* popup = PartsPopup::Instance()) popup->Show(PartType::Melee);
}

void ModifyWindow::OnRangedSlotClick() {
    if (PartsPopup* popup = PartsPopup::Instance()) popup->Show(PartType::Ranged);
}

// Ends the lesson: it undoes the highlight and tip that OnPartStatusChange put up, and once the
// step is finished the checks in the other handlers no longer start or advance it.
void ModifyWindow::OnHpTutorialOkClick() {
    if (hpTutorialTip) hpTutorialTip->SetActive(false, false);
    if (perfPanel) UIManager::SetHighlight(perfPanel.get(), false);
    TutorialSystem::SetTutorialStatus(TutorialStep::InstallPart, "pass");
    TutorialSystem::FinishTutorial(TutorialStep::InstallPart);
}

void ModifyWindow::OnPartStatusChange(const CarPart& carPart, PartStatusSource source) {
    UpdateParts();
    // The slots change at once, but the figures wait for PartChangeDelay. Each change restarts the
    // wait, so several in quick succession, such as taking one part off and putting another on,
    // end in a single animation from the old values to the final ones.
    CancelInvoke(PartChangeCall);
    Invoke(PartChangeCall, [this] { PartChangeCallback(); }, PartChangeDelay);
    PlayerCar* player = PlayerCar::Instance();
    Body* body = player ? player->CurrentBody() : nullptr;
    // There may be no player car or no body; then only the page is updated. Sources other than
    // Install and Uninstall do not touch the model on the car.
    BodyAttachments* attachments = body ? body->attachments.get() : nullptr;
    if (source == PartStatusSource::Uninstall) {
        if (attachments) attachments->UninstallPart(carPart.Type());
    } else if (source == PartStatusSource::Install) {
        if (attachments) attachments->InstallPart(carPart.Type(), carPart.SubType(), 0);
        if (InstallPartTutorialOpen()) {
            if (perfPanel) UIManager::SetHighlight(perfPanel.get(), true);
            if (hpTutorialTip) hpTutorialTip->SetActive(true, false);
            TutorialSystem::SetTutorialStatus(TutorialStep::InstallPart, "hp");
        }
    }
}

void ModifyWindow::PartChangeCallback() {
    UpdatePerformance(true);
}

// Reacts only when a car is taken into use. The flag makes the next look tab rebuild its cards,
// even if the car id should match the last one.
void ModifyWindow::OnCarStatusChange(const CarModel&, int, CarStatusSource source) {
    if (source != CarStatusSource::Use) return;
    UpdateInfo();
    SwitchCategory(static_cast<int>(Category::Upgrade));
    _shouldRefreshCards = true;
}

// ---- the upgrade ------------------------------------------------------------------------------------

void ModifyWindow::OnUpgradeClick() {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car || !car->Config()) return;
    // Needing 20 and holding 15 leaves 5 missing, the number the popup names; holding 25 gives -5
    // and passes. Blueprints, coins and gems are all checked before anything is taken, so a
    // refused upgrade costs nothing.
    const int missing = CarSystem::GetBpCost(*car) - car->bpAmount;
    if (missing >= 1) {
        if (CardPopup* popup = CardPopup::Instance())
            popup->Show(*car, PricedPopup::LocalizedTitle("NOT_ENOUGH", "BLUEPRINTS"),
                        ModifyFormattedText("NOT_ENOUGH_UPGRADE_BP_DESC", {std::to_string(missing)}), CurrencyType::Coin,
                        -1, "", nullptr, nullptr);
        UIManager::SetCurrentPopup(PopupType::NotEnoughBlueprints);
        PlayModifySound(SoundManager::Sound::Unavailable);
        return;
    }
    const int coins = CarSystem::GetCoinCost(*car);
    const int gems = CarSystem::GetGemCost(*car);
    if (ShopSystem::Coins() < coins) {
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Coin, coins, nullptr);
        PlayModifySound(SoundManager::Sound::Unavailable);
        return;
    }
    if (ShopSystem::Gems() < gems) {
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, gems, nullptr);
        PlayModifySound(SoundManager::Sound::Unavailable);
        return;
    }
    ShopSystem::TakeCurrency(CurrencyType::Coin, coins, CurrencySource::UpgradeCar);
    ShopSystem::TakeCurrency(CurrencyType::Gem, gems, CurrencySource::UpgradeCar);
    CarSystem::UpgradeCar(car);
    // Price and blueprints are refreshed at once, but the stars are left alone: UpgradeAnimation
    // uses the first dark icon as its target and lights it on arrival.
    UpdateBps(true);
    SetInteractable(false);
    // Must be set before the branch below, because EndUpgrade returns without doing anything while
    // this is false, and the controls would stay locked.
    _upgrading = true;
    CancelInvoke(UpgradeCall);
    StopRoutine(UpgradeRoutine);
    // A routine cannot run on an inactive object, so in that case the upgrade goes straight to its
    // final state.
    if (gameObject()->activeInHierarchy()) StartRoutine(UpgradeRoutine, UpgradeAnimation());
    else EndUpgrade();
}

Engine::Routine ModifyWindow::UpgradeAnimation() {
    Engine::Image* star = animatedStar.get();
    // With nothing to fly or nowhere to start from, the flight is skipped, but the same delayed
    // callback is scheduled, since it gives the controls back.
    if (!star || !upgradeButton) {
        UpdateStars();
        Invoke(UpgradeCall, [this] { UpgradeCallback(); }, UpgradeCallbackDelay);
        co_return;
    }
    const float pixel = ModifyPixelSize(star->transform());
    const Engine::Vector3 start = upgradeButton->transform()->position();
    // StarRise is in screen pixels and positions are in world units: at 0.01 units a pixel, a rise
    // of 100 would be 1 unit.
    const Engine::Vector3 middle = start + Engine::Vector3::up() * (pixel * StarRise);
    Engine::Vector3 target = start;
    // The stars have not been redrawn since the upgrade, so the first dark icon is the one just
    // earned. If none is dark, the target stays at the button.
    for (const auto& icon : starIcons)
        if (icon && !icon->enabled()) {
            target = icon->transform()->position();
            break;
        }
    Engine::Vector3 position = start;
    Engine::Color colour(1, 1, 1, 0);
    star->transform()->SetPosition(position);
    star->SetColor(colour);
    star->SetEnabled(true);
    PlayModifySound(SoundManager::Sound::Achievement);
    // Each frame covers a fifth of what is left, so alpha runs 0.2, 0.36, 0.488 and passes 0.999
    // after 31 frames. The steps count frames, not seconds, so the time taken depends on the frame
    // rate. Position moves at the same rate and is set exactly to the middle afterwards.
    while (colour.a < 0.999f) {
        position = Engine::Vector3::Lerp(position, middle, 0.2f);
        colour = Engine::Color::Lerp(colour, Engine::Color(1, 1, 1, 1), 0.2f);
        star->transform()->SetPosition(position);
        star->SetColor(colour);
        co_yield Engine::Wait::NextFrame();
    }
    position = middle;
    star->transform()->SetPosition(position);
    star->SetColor(Engine::Color(1, 1, 1, 1));
    if (carShiny) carShiny->Play(true);
    // The distance shrinks to four fifths each frame and never quite reaches zero, hence the
    // threshold. From 1 unit away it takes 21 frames.
    while (Engine::Vector3::Distance(position, target) > 0.01f) {
        position = Engine::Vector3::Lerp(position, target, 0.2f);
        star->transform()->SetPosition(position);
        co_yield Engine::Wait::NextFrame();
    }
    // The flying star vanishes and the real icon lights up in the same step, so it looks like one
    // star.
    star->SetEnabled(false);
    UpdateStars();
    Invoke(UpgradeCall, [this] { UpgradeCallback(); }, UpgradeCallbackDelay);
}

// The regular end of an upgrade. The figures change only now, after the star has landed, so the
// player sees the two one after the other.
void ModifyWindow::UpgradeCallback() {
    _upgrading = false;
    UpdatePerformance(true);
    SetInteractable(true);
}

// The early end, used when the page is disabled or hidden or the animation cannot run. The first
// check makes repeated calls harmless. Both the routine and the pending callback are stopped,
// because either may be the one still waiting. The figures are not redrawn here; UpdateInfo does
// that when the page is next opened.
void ModifyWindow::EndUpgrade() {
    if (!_upgrading) return;
    _upgrading = false;
    StopRoutine(UpgradeRoutine);
    CancelInvoke(UpgradeCall);
    if (animatedStar) animatedStar->SetEnabled(false);
    UpdateStars();
    SetInteractable(true);
}

// ---- use, back and the locked car -------------------------------------------------------------------

void ModifyWindow::OnUseClick() {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car) return;
    if (!car->unlocked) {
        ShowLockedPopup();
        return;
    }
    // Pending looks have to be bought or dropped before the car is used. Both answers leave the
    // page open, so the player presses the button again to use the car.
    if (!_selectedParts.empty()) {
        Engine::Ref<ModifyWindow> self(this);
        AskToBuySelection([self] { if (self) self->ClearSelectedVisuals(); });
        return;
    }
    CarSystem::UseCar(car);
    PlayModifySound(SoundManager::Sound::Install);
    VibrationManager::Haptic(VibrationManager::HapticTypes::Success);
    UIManager::ShowLastInterface();
}

// A locked car is left without an offer to buy its looks, the same condition OnWillHide applies,
// so the two do not disagree about whether to ask.
void ModifyWindow::OnBackClick() {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car || !car->unlocked || _selectedParts.empty()) {
        VisualSystem::ResetPreview();
        UIManager::ShowLastInterface();
        return;
    }
    Engine::Ref<ModifyWindow> self(this);
    AskToBuySelection([self] { if (self) self->OnLeaveConfirmCancel(); });
}

void ModifyWindow::ShowLockedPopup() {
    const std::shared_ptr<CarModel> car = ShownCar();
    if (!car) return;
    // Both callbacks are null, so the popup only informs; nothing about the car changes here.
    if (CardPopup* popup = CardPopup::Instance())
        popup->Show(*car, LocalizedText("CAR_LOCKED_TITLE"), LocalizedText("CAR_LOCKED_DESC"), CurrencyType::Coin,
                    -1, "", nullptr, nullptr);
    UIManager::SetCurrentPopup(PopupType::CarLocked);
    PlayModifySound(SoundManager::Sound::Unavailable);
}

} // namespace Game
