#include "game/progression/ShopSystem.h"

#include "engine/core/Reflect.h"

#include <array>

namespace Game {

ENGINE_REFLECT_ENUM(CurrencyType, "Game.CurrencyType", VALUE(Coin), VALUE(Gem), VALUE(NormalKey), VALUE(SuperKey));
ENGINE_REFLECT_ENUM(CurrencySource, "Game.CurrencySource", VALUE(Ranks), VALUE(BattlePass), VALUE(Box),
                    VALUE(UpgradeCar), VALUE(UpgradePart), VALUE(Customize), VALUE(Shop), VALUE(RefreshTours),
                    VALUE(ChangeName), VALUE(CdKey), VALUE(MakeUp), VALUE(Debug));
ENGINE_REFLECT_ENUM(ShopSystem::ItemType, "Game.ShopSystem+ItemType", VALUE(Box), VALUE(Gems), VALUE(Coins),
                    VALUE(Package));
ENGINE_REFLECT_ENUM(ShopSystem::PaymentType, "Game.ShopSystem+PaymentType", VALUE(None), VALUE(Coin), VALUE(Gem),
                    VALUE(NormalKey), VALUE(SuperKey), VALUE(Iap));

namespace {
std::array<int, 4> s_balances{};
}

int ShopSystem::GetCurrency(CurrencyType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < s_balances.size() ? s_balances[index] : 0;
}

void ShopSystem::SetCurrency(CurrencyType type, int balance) {
    const auto index = static_cast<std::size_t>(type);
    if (index < s_balances.size()) s_balances[index] = balance;
}

} // namespace Game
