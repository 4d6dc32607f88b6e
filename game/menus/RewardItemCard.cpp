#include "game/menus/RewardItemCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/progression/ShopSystem.h"

#include <cmath>
#include <string>

namespace Game {

ENGINE_REFLECT(RewardItemCard, "Game.RewardItemCard", FIELD(icon), FIELD(amountLabel), FIELD(lockIcon),
               FIELD(claimTip), FIELD(checkMark), FIELD(button));

namespace {

// The colours of the rarities, Common first.
constexpr float kRarityColours[4][3] = {{0.7f, 0.75f, 0.8f}, {0.25f, 0.6f, 1.0f}, {0.7f, 0.35f, 0.95f}, {1.0f, 0.6f, 0.15f}};

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void RewardItemCard::SetLook(float r, float g, float b, int amount) {
    _amount = amount;
    if (icon) icon->SetColor(Engine::Color{r, g, b, 1.0f});
    if (amountLabel) amountLabel->SetTextDirectly(amount > 1 ? ShopSystem::FormatCurrency(amount, true) : std::string());
}

void RewardItemCard::SetData(BoxType type) {
    _type = ItemType::Box;
    if (icon)
        if (auto sprite = GraphicManager::GetBoxImage(type)) icon->SetSprite(sprite);
    SetLook(1.0f, 1.0f, 1.0f, 1);
}

void RewardItemCard::SetData(CurrencyType type, int amount) {
    _type = ItemType::Currency;
    if (type == CurrencyType::Gem)
        SetLook(0.3f, 0.9f, 1.0f, amount);
    else
        SetLook(1.0f, 0.8f, 0.2f, amount);
}

void RewardItemCard::SetData(CarRarity rarity) {
    _type = ItemType::Car;
    const auto& c = kRarityColours[static_cast<int>(rarity) & 3];
    SetLook(c[0], c[1], c[2], 1);
}

void RewardItemCard::SetData(PartRarity rarity) {
    _type = ItemType::Part;
    const auto& c = kRarityColours[static_cast<int>(rarity) & 3];
    SetLook(c[0], c[1], c[2], 1);
}

void RewardItemCard::SetStatus(Status status) {
    _status = status;
    ShowObject(lockIcon, status == Status::Locked);
    ShowObject(claimTip, status == Status::Available);
    ShowObject(checkMark, status == Status::Granted);
}

void RewardItemCard::SetZooming(bool zooming) {
    if (_zooming == zooming) return;
    _zooming = zooming;
    _zoomTime = 0.0f;
    if (!zooming) transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void RewardItemCard::Update() {
    if (!_zooming) return;
    _zoomTime += Engine::Time::unscaledDeltaTime();
    const float pulse = 0.5f - 0.5f * std::cos(_zoomTime * ZoomRate * 6.2831853f);
    const float scale = 1.0f + ZoomScale * pulse;
    transform()->SetLocalScale({scale, scale, 1.0f});
}

void RewardItemCard::OnDisable() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    _zoomTime = 0.0f;
}

} // namespace Game
