#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Vantrel::Store {

// The callback types of the store contract's events.
using StoreItemEventDelegate = std::function<void(const std::string& itemID)>;
using StoreItemCurrencyEventDelegate =
    std::function<void(const std::string& itemID, const std::string& currencyID)>;
using StoreCurrencyEventDelegate = std::function<void(const std::string& currencyID, std::int64_t count)>;
using StoreCurrencyChangedFromEventDelegate =
    std::function<void(const std::string& currencyID, std::int64_t count, std::int64_t previousCount)>;

} // namespace Vantrel::Store
