/*
 * Registers the sheet reference for reflection and finds the preferred sheet's guid by its
 * position in two parallel lists.
 */
#include "framework/kernel/config/GoogleSheetsCache.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Config {

ENGINE_REFLECT(GoogleSheetsCache, "Vantrel.Config.GoogleSheetsCache", FIELD(url), FIELD(sheetsNames),
               FIELD(sheetsGuids), FIELD(preferredSheet));

std::string GoogleSheetsCache::PreferredSheetGuid() const {
    for (std::size_t i = 0; i < sheetsNames.size(); ++i) {
        if (sheetsNames[i] != preferredSheet) continue;
        // The guid list may be shorter than the name list, so the index is checked first.
        return i < sheetsGuids.size() ? sheetsGuids[i] : std::string();
    }
    return {};
}

} // namespace Vantrel::Config
