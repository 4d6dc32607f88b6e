#pragma once
// The shop page: a scroll view of three sections (boxes, gems, coins) of offer cards. It opens on a
// section (the top bar's coin and gem buttons) or highlights one offer (the not-enough dialog).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/FreeWindow.h"
#include "game/progression/ShopSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace Game {

class ScrollHelper;
class ShopCard;

// A section of cards; `content` is the rectangle a jump to the section centres.
class CardCategory final : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> content;

    bool ReceivesFrameCallbacks() const override { return false; }
};

class ShopWindow final : public Vantrel::UI::FreeWindow {
public:
    static constexpr std::string_view WindowKey = "Shop";
    enum class Section { None = 0, Boxes = 1, Gems = 2, Coins = 3 };

    Engine::Ref<Engine::GameObject> lockedPanel; // hidden whenever the page is enabled
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<CardCategory> boxesCategory;
    Engine::Ref<CardCategory> gemsCategory;
    Engine::Ref<CardCategory> coinsCategory;

    // The page, once created; null before and after.
    static ShopWindow* Instance();

    // Opens the shop (when another screen is shown) and centres the section once it is shown; while
    // the shop is shown, centres it at once.
    static void ShowSection(Section section);
    // Bounces the offer's card twice after `delay` seconds and centres it; nothing when no card shows
    // the offer, or no page exists.
    static void HighlightItem(const ShopSystem::ShopItem& item, float delay);
    // The offer last asked to be highlighted, and after how long.
    static const std::string& HighlightedId() { return s_highlightedId; }
    static float HighlightDelay() { return s_highlightDelay; }
    static Section SectionToShow() { return s_sectionToShow; }

    // The first card of that offer; null when none.
    ShopCard* GetItemWidget(const ShopSystem::ShopItem& item);
    // The cards below the page, collected at first use.
    const std::vector<Engine::Ref<ShopCard>>& ShopCards();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnShown() override;
    void OnDestroy() override;

private:
    // Centres the requested section, then forgets the request.
    void ScrollToSection();

    std::vector<Engine::Ref<ShopCard>> _shopCards;
    bool _cardsCollected = false;
    static inline Engine::Ref<ShopWindow> s_instance;
    static inline Section s_sectionToShow = Section::None;
    static inline std::string s_highlightedId;
    static inline float s_highlightDelay = 0.0f;
};

} // namespace Game
