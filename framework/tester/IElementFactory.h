#pragma once

#include <string_view>

namespace Vantrel::Tester {

// Builds the elements of a tester page in the order of the calls.
class IElementFactory {
public:
    virtual ~IElementFactory() = default;
    // A row with the label and the value, with a way to copy the value.
    virtual void AddCopiableValue(std::string_view label, std::string_view value) = 0;
    virtual void AddLabel(std::string_view label) = 0;
};

} // namespace Vantrel::Tester
