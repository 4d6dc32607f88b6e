#pragma once

#include "framework/kernel/config/SelectorAttribute.h"

#include <string>
#include <vector>

namespace Vantrel {

// Offers the application's state identifiers for a settings field; one list shared by every use.
class StateSelectorAttribute : public Config::SelectorAttribute {
public:
    const std::vector<std::string>& Elements() const override {
        static const std::vector<std::string> elements;
        return elements;
    }
};

// Offers the sub-state identifiers for a settings field; one list per declaration.
class SubStateSelectorAttribute : public Config::SelectorAttribute {
public:
    const std::vector<std::string>& Elements() const override { return _elements; }

private:
    std::vector<std::string> _elements;
};

} // namespace Vantrel
