#pragma once

#include "framework/kernel/metadata/Version.h"

#include <optional>
#include <string>

namespace Vantrel::ModuleInfo::Data {

// One framework module of this build, as the packaged module list names it.
struct CoreModuleData {
    std::string id;
    // "major.minor[.build[.revision]]", optionally followed by "/" and a release-stream name.
    std::string version;
    std::string displayName;

    // The number before the first "/"; 0.0.0 when it does not parse.
    Vantrel::Version Version() const;
    // The text after the first "/" (up to a second one); empty when there is no "/".
    std::optional<std::string> Stream() const;
};

} // namespace Vantrel::ModuleInfo::Data
