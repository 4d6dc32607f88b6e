/*
 * Runs the shop page: it registers itself as the one instance, scrolls to a requested section and
 * points out single offers. Requests arrive through static methods, which may be called while no
 * page exists, so the wanted section and highlighted offer are kept in statics. A section request
 * is written first and used up by the scroll, which runs at once if the shop is showing and
 * otherwise when the page reports that it is shown.
 */
#include "game/progression/ShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/progression/ShopCard.h"

namespace Game {

ENGINE_REFLECT(CardCategory, "Game.CardCategory", FIELD(content));
ENGINE_REFLECT_ENUM(ShopWindow::Section, "Game.ShopWindow+Section", VALUE(None), VALUE(Boxes), VALUE(Gems),
                    VALUE(Coins));
ENGINE_REFLECT_BASES(ShopWindow, "Game.ShopWindow", BASES(Vantrel::UI::FreeWindow), FIELD(lockedPanel),
                     FIELD(scrollHelper), FIELD(boxesCategory), FIELD(gemsCategory), FIELD(coinsCategory));

ShopWindow* ShopWindow::Instance() {
    return s_instance.get();
}

void ShopWindow::Awake() {
    FreeWindow::Awake();
    s_instance = Engine::Ref<ShopWindow>(this);
}

void ShopWindow::OnDestroy() {
    // Only the registered page clears the pointer, so destroying an older page cannot wipe out a
    // newer one that has already registered.
    if (s_instance.get() == this) s_instance = nullptr;
    FreeWindow::OnDestroy();
}

void ShopWindow::OnEnable() {
    FreeWindow::OnEnable();
    if (scrollHelper) scrollHelper->gameObject()->SetActive(true);
    if (lockedPanel) lockedPanel->SetActive(false);
}

void ShopWindow::ShowSection(Section section) {
    // Stored before the interface is opened, because OnShown reads it to know where to scroll.
    s_sectionToShow = section;
    const std::optional<InterfaceType> shown =
        Engine::World::HasCurrent() ? UIRequests::CurrentInterface() : std::optional<InterfaceType>();
    if (shown && *shown == InterfaceType::Shop) {
        if (ShopWindow* page = Instance()) page->ScrollToSection();
        return;
    }
    UIRequests::ShowInterface(InterfaceType::Shop, true);
}

void ShopWindow::OnShown() {
    FreeWindow::OnShown();
    ScrollToSection();
}

void ShopWindow::ScrollToSection() {
    CardCategory* category = nullptr;
    switch (s_sectionToShow) {
    case Section::Boxes: category = boxesCategory.get(); break;
    case Section::Gems: category = gemsCategory.get(); break;
    case Section::Coins: category = coinsCategory.get(); break;
    case Section::None: break;
    }
    if (category && category->content && scrollHelper) scrollHelper->JumpToItem(category->content.get(), true);
    // Forgotten even when nothing could be scrolled, so a later plain opening of the shop does not
    // jump to an old section.
    s_sectionToShow = Section::None;
}

const std::vector<Engine::Ref<ShopCard>>& ShopWindow::ShopCards() {
    if (!_cardsCollected) {
        // A flag rather than an empty check, so a page without cards is searched only once.
        _cardsCollected = true;
        std::vector<ShopCard*> found;
        gameObject()->GetComponentsInChildren<ShopCard>(found, true);
        for (ShopCard* card : found) _shopCards.emplace_back(card);
    }
    return _shopCards;
}

ShopCard* ShopWindow::GetItemWidget(const ShopSystem::ShopItem& item) {
    for (const auto& card : ShopCards())
        if (card && card->id == item.id) return card.get();
    return nullptr;
}

void ShopWindow::HighlightItem(const ShopSystem::ShopItem& item, float delay) {
    // Kept before the page and card are looked up, so the getters report the request even if
    // nothing bounces.
    s_highlightedId = item.id;
    s_highlightDelay = delay;
    ShopWindow* page = Instance();
    if (!page) return;
    ShopCard* card = page->GetItemWidget(item);
    if (!card) return;
    UIRequests::BounceElement(card->transform(), 2, delay, 1.1f, false);
    if (page->scrollHelper)
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) page->scrollHelper->JumpToItem(rect, true);
}

} // namespace Game
