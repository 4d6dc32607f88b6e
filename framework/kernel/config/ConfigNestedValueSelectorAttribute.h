#pragma once

#include "framework/kernel/config/ConfigValueSelectorAttribute.h"

namespace Vantrel::Config {

// Picks a field's value among values nested below a field of a configuration section.
class ConfigNestedValueSelectorAttribute : public ConfigValueSelectorAttribute {
public:
    using ConfigValueSelectorAttribute::ConfigValueSelectorAttribute;
};

} // namespace Vantrel::Config
