#pragma once

#include "framework/kernel/config/ConfigValueSelectorAttribute.h"

namespace Vantrel::Config {

// Picks a field's value among the values of a field gathered from several configuration sections.
class ConfigsMultipleValueSelectorAttribute : public ConfigValueSelectorAttribute {
public:
    using ConfigValueSelectorAttribute::ConfigValueSelectorAttribute;
};

} // namespace Vantrel::Config
