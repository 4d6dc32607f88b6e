#pragma once

#include <string>

namespace Vantrel::BusinessLogic {

// A revenue sum of the install, kept as text under its key in the default preference store. Main
// thread only.
class LifetimeRevenue {
public:
    explicit LifetimeRevenue(std::string prefsKey);

    double Revenue() const { return _lifetimeRevenue; }
    // Adds the amount and saves the sum.
    void Increase(double amount);
    // Reads the sum again: 0 when the key is absent or its text is no finite number.
    void GetLifetimeRevenue();
    void SaveLifetimeRevenue() const;
    const std::string& PrefsKey() const { return _prefsKey; }

private:
    double _lifetimeRevenue = 0.0;
    std::string _prefsKey;
};

} // namespace Vantrel::BusinessLogic
