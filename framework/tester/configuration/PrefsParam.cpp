/*
 * Supplies the text conversions and store access behind the PrefsParam template. On loading, the
 * template checks StoreHas, fetches the text with StoredText and converts it with Parse; a
 * conversion that throws ends in ReportUnreadable. On saving, Format makes the text and StoreText
 * writes it. Keys arrive here already prefixed.
 */
#include "framework/tester/configuration/PrefsParam.h"

#include "engine/io/PreferenceStore.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/logger/Log.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Vantrel::TesterGUI::Configuration {
namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative char values,
// which UTF-8 bytes can be. Text made up of spaces alone becomes empty.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

namespace PrefsText {

std::string Format(bool value) {
    return value ? "True" : "False";
}

// std::to_chars ignores the locale and writes the shortest text that reads back as the same float:
// 0.1f gives "0.1" and 1e20f gives "1e+20". NaN and the infinities are spelled out to match what
// Parse looks for.
std::string Format(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string Format(const std::string& value) {
    return value;
}

// Accepts either word in any letter case with surrounding whitespace, so " true " is true, while
// "1" or empty text throws and leaves the target unchanged.
void Parse(std::string_view text, bool& into) {
    const std::string_view t = Trim(text);
    if (EqualsIgnoringCase(t, "True")) into = true;
    else if (EqualsIgnoringCase(t, "False")) into = false;
    else throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

void Parse(std::string_view text, float& into) {
    std::string_view t = Trim(text);
    if (t == "NaN") return void(into = NAN);
    if (t == "Infinity") return void(into = INFINITY);
    if (t == "-Infinity") return void(into = -INFINITY);
    // std::from_chars does not accept a leading plus sign, so "+1.5" is passed on as "1.5".
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "1.5x" and "1,5" stop early and throw, as does the
    // out-of-range "1e50". The target is assigned after this check, so a failure leaves it as it
    // was.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    into = value;
}

void Parse(std::string_view text, std::string& into) {
    into = std::string(text);
}

} // namespace PrefsText

// Load calls this after a failed conversion; the default, or the type's empty value, then stays in
// memory and the stored text is not altered.
void ReportUnreadable(std::string_view key, std::string_view text, std::string_view failure) {
    Log::Error("[TesterGUI:PrefsParam] Failed to parse stored value for key " + std::string(key) + "=" +
               std::string(text) + " with exception '" + std::string(failure) +
               "'. This issue should be transient - will dissapear when new values are serialized");
}

std::string StoredText(std::string_view key) {
    return Engine::PreferenceStore::Default().GetString(key);
}

bool StoreHas(std::string_view key) {
    return Engine::PreferenceStore::Default().HasKey(key);
}

void StoreText(std::string_view key, std::string_view text) {
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    store.SetString(key, text);
    // Flushes on each write, so callers storing many values pay for a save every time.
    store.Save();
}

} // namespace Vantrel::TesterGUI::Configuration
