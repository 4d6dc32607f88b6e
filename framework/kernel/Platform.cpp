#include "framework/kernel/Platform.h"

#include "engine/io/Resources.h"

#include <atomic>
#include <charconv>
#include <cstdint>

namespace Vantrel {
namespace {

// -1: not read yet.
std::atomic<int> CurrentPlatform{-1};

constexpr std::string_view Blanks = " \t\r\n\v\f";

// A decimal signed 32-bit integer with optional surrounding blanks and sign.
bool ParseWholeInteger(std::string_view text, int& value) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int Platform::Current() {
    if (CurrentPlatform.load() <= -1) ReloadCurrentPlatformFile();
    return CurrentPlatform.load();
}

std::string Platform::CurrentPlatformName() {
    return GetPlatformName(Current());
}

std::string Platform::GetPlatformName(int platform) {
    switch (platform) {
    case iOS:
        return "iOS";
    case tvOS:
        return "tvOS";
    case Android:
        return "Android";
    case Amazon:
        return "Amazon";
    case WSAPlayer:
        return "WSAPlayer";
    case macOS:
        return "macOS";
    case WindowsStandalone:
        return "WindowsStandalone";
    case Linux:
        return "Linux";
    case WebGL:
        return "WebGL";
    case SamsungTV:
        return "SamsungTV";
    case Switch:
        return "Nintendo Switch";
    case DedicatedServer:
        return "Dedicated Server";
    default:
        return "Unknown";
    }
}

int Platform::ReadPlatformFile() {
    const auto text = Engine::Resources::LoadText(PlatformFileResourcePath);
    if (!text) return MissingPlatformFile;
    int number = 0;
    return ParseWholeInteger(*text, number) ? number : Unknown;
}

void Platform::ReloadCurrentPlatformFile() {
    CurrentPlatform.store(ReadPlatformFile());
}

} // namespace Vantrel
