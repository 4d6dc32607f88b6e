#pragma once

#include "framework/kernel/config/SelectorAttribute.h"

#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Config {

// Picks a field's value among the values of a field of the configuration section at Path.
class ConfigValueSelectorAttribute : public SelectorAttribute {
public:
    ConfigValueSelectorAttribute(std::string path, std::string fieldName)
        : Path(std::move(path)), FieldName(std::move(fieldName)) {}

    std::string Path;
    std::string FieldName;

    // Empty until an editor fills it.
    const std::vector<std::string>& Elements() const override { return _elements; }

private:
    std::vector<std::string> _elements;
};

} // namespace Vantrel::Config
