#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"

#include <cstdint>
#include <string>

namespace Vantrel::InAppPurchases {

enum class ProductType : std::int32_t { None = 0, Consumable = 1, NonConsumable = 2, Subscription = 3 };
enum class PurchaseState : std::int32_t { Unspecified = 0, Succeeded = 1, Failed = 2, Pending = 3 };

// One purchase as the store reports it; the base cost is the price as text.
struct PurchaseRecord {
    std::string productId;
    ProductType productType = ProductType::None;
    PurchaseState state = PurchaseState::Unspecified;
    bool restored = false;
    std::string baseCost;
};

// The store's purchases for the rest of the framework. No store runs on the desktop.
class IInAppPurchasesService : public virtual ICoreService {
public:
    static constexpr std::string_view FullName = "Vantrel.InAppPurchases.IInAppPurchasesService";

    virtual Engine::Event<const PurchaseRecord&>& PurchaseUpdated() = 0;
    virtual Engine::Event<const PurchaseRecord&>& SubscriptionRenewed() = 0;
};

} // namespace Vantrel::InAppPurchases
