#include "framework/kernel/metadata/SystemLocaleProvider.h"

#include "engine/device/Device.h"
#include "framework/kernel/logger/Log.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace Vantrel::Metadata {

namespace {

struct LocaleState {
    Metadata::CultureInfo culture = Metadata::CultureInfo::InvariantCulture();
    Metadata::RegionInfo region = Metadata::RegionInfo::CurrentRegion();
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

// The culture the process runs in, from its locale environment ("de_DE.UTF-8"); invariant for "C".
Metadata::CultureInfo CurrentCulture() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string_view name(value);
        name = name.substr(0, name.find_first_of(".@"));
        return Metadata::CultureInfo::FromName(name).value_or(Metadata::CultureInfo::InvariantCulture());
    }
    return Metadata::CultureInfo::InvariantCulture();
}

} // namespace

void SystemLocaleProvider::Initialize() {
    const std::string locale = ::Engine::Device::locale();
    if (locale.empty()) {
        State().culture = CurrentCulture();
        State().region = Metadata::RegionInfo::CurrentRegion();
        return;
    }
    const std::size_t separator = locale.find_first_of("-_");
    const std::string language = locale.substr(0, separator);
    std::string country = separator == std::string::npos ? std::string() : locale.substr(separator + 1);
    country = country.substr(0, country.find_first_of(".@"));
    const std::optional<Metadata::RegionInfo> region = Metadata::RegionInfo::FromCode(country);
    State().region = region ? *region : Metadata::RegionInfo::CurrentRegion();

    std::optional<Metadata::CultureInfo> culture;
    if (region) culture = Metadata::CultureInfo::FromName(language + "-" + region->Name());
    if (!culture) culture = Metadata::CultureInfo::FromName(language);
    if (!culture) {
        Log::ErrorFormat("Could not determine the culture of the device locale '{0}'.", locale);
        return;
    }
    State().culture = *culture;
}

const Metadata::CultureInfo& SystemLocaleProvider::CultureInfo() {
    return State().culture;
}

void SystemLocaleProvider::SetCultureInfo(Metadata::CultureInfo culture) {
    State().culture = std::move(culture);
}

const Metadata::RegionInfo& SystemLocaleProvider::RegionInfo() {
    return State().region;
}

void SystemLocaleProvider::SetRegionInfo(Metadata::RegionInfo region) {
    State().region = std::move(region);
}

} // namespace Vantrel::Metadata
