#include "framework/kernel/metadata/SystemLocaleProvider.h"

#include "engine/device/Device.h"
#include "framework/kernel/logger/Log.h"

#include <cctype>

namespace Vantrel::Metadata {

namespace {

struct LocaleState {
    Metadata::CultureInfo culture = Metadata::CultureInfo::InvariantCulture();
    std::string region;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

bool IsRegionCode(std::string_view code) {
    if (code.size() != 2) return false;
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

void SystemLocaleProvider::Initialize() {
    const std::string locale = ::Engine::Device::locale();
    if (locale.empty()) return;
    const std::size_t separator = locale.find_first_of("-_");
    const std::string language = locale.substr(0, separator);
    std::string country = separator == std::string::npos ? std::string() : locale.substr(separator + 1);
    for (char& c : country)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (IsRegionCode(country)) State().region = country;

    std::optional<Metadata::CultureInfo> culture = Metadata::CultureInfo::FromName(language + "-" + country);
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

const std::string& SystemLocaleProvider::RegionInfo() {
    return State().region;
}

void SystemLocaleProvider::SetRegionInfo(std::string region) {
    State().region = std::move(region);
}

} // namespace Vantrel::Metadata
