#pragma once

#include <string>
#include <vector>

namespace Vantrel::Config {

// Where a configuration node's values can be imported from: a spreadsheet and its named sheets.
struct GoogleSheetsCache {
    std::string url;
    std::vector<std::string> sheetsNames;
    std::vector<std::string> sheetsGuids;
    std::string preferredSheet;

    // The guid of the first sheet named preferredSheet; empty when there is none or it has no guid.
    std::string PreferredSheetGuid() const;
};

} // namespace Vantrel::Config
