#pragma once

#include "engine/core/Attribute.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::StoreVariants {

// The store a build is published in.
enum class Store : std::int32_t { ios = 0, google_play = 1, amazon = 2, samsung = 3, huawei = 4, xiaomi = 5, steam = 6, invalid = 7 };

enum class StorePlatform : std::int32_t {
    Unknown = 0,
    Any = 1,
    None = 2,
    Apple = 3,
    Android = 4,
    WebGL = 5,
    NintendoSwitch = 6,
    DesktopWindows = 7,
    DesktopMac = 8,
    Steam = 9,
};

std::string_view ToString(StorePlatform platform);

// The platform named by `text`, in any letter case; Unknown (with an error line) when it names none.
StorePlatform StorePlatformFromString(std::string_view text);

// Marks a field that holds an identifier imported from a store's dashboard. Nothing reads it at run time.
class ImportedId : public Engine::Attribute {};

// Marks a configuration node class whose imported identifiers belong to one store platform.
class ImportedIdPlatformConstraintAttribute : public Engine::Attribute {
public:
    explicit ImportedIdPlatformConstraintAttribute(StorePlatform platform) : storePlatform(platform) {}
    StorePlatform storePlatform;
};

} // namespace Vantrel::StoreVariants
