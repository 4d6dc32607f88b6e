/*
 * Converts remembered values to and from text in the device culture for the PrefsParamPrefs
 * template. Floats go through the invariant conversions of PrefsText, with the decimal separator
 * swapped on the way out and swapped back on the way in. Parsing reports no failure: the target
 * keeps its value, which in the template is the default.
 */
#include "framework/tester/configuration/PrefsParamPrefs.h"

#include "engine/core/Debug.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/tester/configuration/PrefsParam.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <charconv>

namespace Vantrel::TesterGUI::Configuration {
namespace {

// The device culture's decimal separator as UTF-8.
std::string DecimalSeparator() {
    const std::string& name = Metadata::SystemLocaleProvider::CultureInfo().Name();
    // A culture without a name, or one that ICU cannot resolve, falls back to the point, which
    // makes the float conversions below the same as the invariant ones.
    if (name.empty()) return ".";
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    if (U_FAILURE(status)) return ".";
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) return ".";
    std::string separator;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
}

} // namespace

namespace DeviceCultureText {

std::string Format(bool value) {
    return PrefsText::Format(value);
}

std::string Format(float value) {
    const std::string text = PrefsText::Format(value);
    const std::string separator = DecimalSeparator();
    const size_t point = text.find('.');
    // Text without a point, such as "3", "NaN" or "Infinity", needs no change. With a comma as
    // separator, "1.5" becomes "1,5".
    if (point == std::string::npos || separator == ".") return text;
    std::string local;
    local.append(text, 0, point);
    local.append(separator);
    local.append(text, point + 1, std::string::npos);
    return local;
}

std::string Format(int value) {
    return std::to_string(value);
}

std::string Format(const std::string& value) {
    return value;
}

void Parse(std::string_view text, bool& into) {
    try {
        PrefsText::Parse(text, into);
    } catch (const std::exception&) {
    }
}

void Parse(std::string_view text, float& into) {
    const std::string separator = DecimalSeparator();
    std::string invariant;
    // Replaces the first separator alone. With a comma, "1,5" becomes "1.5", while "1.234,5"
    // becomes "1.234.5", which PrefsText rejects. Text without the separator is tried as it
    // stands.
    const size_t at = separator != "." ? text.find(separator) : std::string_view::npos;
    if (at == std::string_view::npos) {
        invariant.append(text);
    } else {
        invariant.append(text.substr(0, at));
        invariant.push_back('.');
        invariant.append(text.substr(at + separator.size()));
    }
    try {
        PrefsText::Parse(invariant, into);
    } catch (const std::exception&) {
    }
}

void Parse(std::string_view text, int& into) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Nothing is trimmed, so " 5" and "12a" are refused, as is "3000000000", which overflows a
    // 32-bit int; in these cases the target is left alone.
    if (ec == std::errc() && end == text.data() + text.size()) into = value;
}

void Parse(std::string_view text, std::string& into) {
    into = std::string(text);
}

} // namespace DeviceCultureText

// Kept out of line so that the template header does not have to include the engine's debug header.
void LogToEngineConsole(const std::string& line) {
    Engine::Debug::Log(line);
}

} // namespace Vantrel::TesterGUI::Configuration
