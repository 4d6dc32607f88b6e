#pragma once

#include "framework/kernel/config/ConfigValueSelectorAttribute.h"
#include "framework/kernel/config/SelectorAttribute.h"

#include <string>
#include <vector>

namespace Vantrel::Assets {

// Marks a field that names a configured asset resource: an editor offers the identifiers of
// "CoreAssets/resources".
class AssetsResourceSelectorAttribute final : public Config::ConfigValueSelectorAttribute {
public:
    AssetsResourceSelectorAttribute() : ConfigValueSelectorAttribute("CoreAssets/resources", "identifier") {}
};

// Marks a field that names a variant of an asset resource; its list starts empty and is filled by the
// editor.
class AssetsResourceVariantSelectorAttribute final : public Config::SelectorAttribute {
public:
    const std::vector<std::string>& Elements() const override { return _elements; }

private:
    std::vector<std::string> _elements;
};

} // namespace Vantrel::Assets
