#pragma once

#include <string>
#include <utility>

namespace Vantrel {

// Marks a type with the full type name it had before a rename, so that stored data and configuration
// naming the old type resolve to the current one.
class FormerlyKnownAsAttribute final {
public:
    explicit FormerlyKnownAsAttribute(std::string previousFullName)
        : _previousName(std::move(previousFullName)) {}

    const std::string& PreviousName() const { return _previousName; }
    void SetPreviousName(std::string value) { _previousName = std::move(value); }

private:
    std::string _previousName;
};

} // namespace Vantrel
