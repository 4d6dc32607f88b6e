#pragma once
// A simpler remembered value under "PrefsParam_" + key, in the device's culture: every read of Value
// reads the store (and writes "returning Value {0}" to the engine console), every write stores and
// flushes unconditionally (after writing "Writing {0} = {1}").
#include <string>
#include <string_view>

namespace Vantrel::TesterGUI::Configuration {

namespace DeviceCultureText {
// The device culture's text of a value (a decimal comma where the culture writes one) and back;
// Parse leaves `into` as it is when the text does not convert.
std::string Format(bool value);
std::string Format(float value);
std::string Format(int value);
std::string Format(const std::string& value);
void Parse(std::string_view text, bool& into);
void Parse(std::string_view text, float& into);
void Parse(std::string_view text, int& into);
void Parse(std::string_view text, std::string& into);
} // namespace DeviceCultureText

void LogToEngineConsole(const std::string& line);
std::string StoredText(std::string_view key);
bool StoreHas(std::string_view key);
void StoreText(std::string_view key, std::string_view text);

template <class T> class PrefsParamPrefs {
public:
    explicit PrefsParamPrefs(std::string_view key, T defaultValue = T{})
        : key("PrefsParam_" + std::string(key)), _default(std::move(defaultValue)) {}

    T Value() const {
        T value = _default;
        if (StoreHas(key)) DeviceCultureText::Parse(StoredText(key), value);
        std::string line = "returning Value ";
        line += DeviceCultureText::Format(value);
        LogToEngineConsole(line);
        return value;
    }
    void SetValue(const T& value) {
        const std::string text = DeviceCultureText::Format(value);
        std::string line = "Writing ";
        line += key;
        line += " = ";
        line += text;
        LogToEngineConsole(line);
        StoreText(key, text);
    }
    bool HasValue() const { return StoreHas(key); }
    bool IsSet() const { return StoreHas(key); }

    const std::string key;

private:
    T _default;
};

} // namespace Vantrel::TesterGUI::Configuration
