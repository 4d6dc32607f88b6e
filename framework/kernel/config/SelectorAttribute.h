#pragma once

#include "engine/core/Attribute.h"

#include <string>
#include <vector>

namespace Vantrel::Config {

// Base of the field markers that let an editor pick a field's value from a list of items.
class SelectorAttribute : public Engine::Attribute {
public:
    bool DisplayLabel = true;
    bool AllowEmpty = false;
    bool AllowManualInput = false;
    bool AllowSearch = true;
    bool SearchCaseSensitive = false;
    std::string EmptyLabel = "<Empty>";
    std::string UndefinedItemsWarning = "No items found";

    // The items to pick from.
    virtual const std::vector<std::string>& Elements() const = 0;
    // Adds the items to the list shown (the empty item first when allowed).
    virtual void InsertElements(std::vector<std::string>& items) const {
        if (AllowEmpty) items.push_back(EmptyLabel);
        const auto& elements = Elements();
        items.insert(items.end(), elements.begin(), elements.end());
    }
};

} // namespace Vantrel::Config
