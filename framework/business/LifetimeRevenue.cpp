/*
 * Holds a running sum in memory and mirrors it as text in the preference store: construction loads
 * it, and each increase writes it back at once.
 */
#include "framework/business/LifetimeRevenue.h"

#include "engine/io/PreferenceStore.h"
#include "framework/business/RevenueText.h"

#include <cmath>
#include <utility>

namespace Vantrel::BusinessLogic {

LifetimeRevenue::LifetimeRevenue(std::string prefsKey) : _prefsKey(std::move(prefsKey)) {
    GetLifetimeRevenue();
}

// The amount is not checked, so the caller must pass a finite number.
void LifetimeRevenue::Increase(double amount) {
    _lifetimeRevenue += amount;
    SaveLifetimeRevenue();
}

void LifetimeRevenue::GetLifetimeRevenue() {
    _lifetimeRevenue = 0.0;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    if (!store.HasKey(_prefsKey)) return;
    // "NaN" and "Infinity" read as numbers, but one such sum would stop every later threshold.
    const std::optional<double> stored = RevenueText::ParseDouble(store.GetString(_prefsKey));
    if (stored && std::isfinite(*stored)) _lifetimeRevenue = *stored;
}

void LifetimeRevenue::SaveLifetimeRevenue() const {
    // The shortest exact text reads back as the same double, so saving and loading add no rounding
    // error.
    Engine::PreferenceStore::Default().SetString(_prefsKey, RevenueText::Shortest(_lifetimeRevenue));
}

} // namespace Vantrel::BusinessLogic
