#pragma once
// Tester settings remembered in the preference store under "TesterGuiPrefs_" + key: read once when
// made, kept in memory, and written (and the store flushed) at once whenever the value changes. Texts
// are in the invariant culture (bools "True"/"False", floats with a point). Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::TesterGUI::Configuration {

namespace PrefsText {
// The invariant-culture text of a value and back; Parse throws FormatException on a text that does not
// convert.
std::string Format(bool value);
std::string Format(float value);
std::string Format(const std::string& value);
void Parse(std::string_view text, bool& into);
void Parse(std::string_view text, float& into);
void Parse(std::string_view text, std::string& into);
} // namespace PrefsText

template <class T> class PrefsParam {
public:
    explicit PrefsParam(std::string_view key) : key(GetKey(key)) { Load(std::nullopt); }
    PrefsParam(std::string_view key, T defaultValue) : key(GetKey(key)) { Load(std::move(defaultValue)); }
    virtual ~PrefsParam() = default;

    const T& Value() const { return lastValue; }
    // Nothing when the value is the one held already; otherwise stores it at once.
    void SetValue(const T& newValue);
    // Whether the store holds the key now.
    bool HasValue() const;
    virtual void SaveValue(const T& newValue);
    // The stored text converted; throws FormatException when it does not convert.
    T ReadValue() const;
    static std::string GetKey(std::string_view incomingKey) { return "TesterGuiPrefs_" + std::string(incomingKey); }

    const std::string key;

protected:
    T lastValue{};
    // Texts: whether lastValue was read or set (an unset text never equals a new one).
    bool lastValueSet = false;

private:
    void Load(std::optional<T> defaultValue);
};

class BoolParam final : public PrefsParam<bool> {
public:
    using PrefsParam::PrefsParam;
};

class FloatParam final : public PrefsParam<float> {
public:
    using PrefsParam::PrefsParam;
};

class StringParam final : public PrefsParam<std::string> {
public:
    using PrefsParam::PrefsParam;
};

// Logs a stored text that does not convert (the text names the key, the text and the failure).
void ReportUnreadable(std::string_view key, std::string_view text, std::string_view failure);
std::string StoredText(std::string_view key);
bool StoreHas(std::string_view key);
void StoreText(std::string_view key, std::string_view text);

template <class T> void PrefsParam<T>::Load(std::optional<T> defaultValue) {
    if (defaultValue) {
        lastValue = std::move(*defaultValue);
        lastValueSet = true;
    }
    if (!StoreHas(key)) return;
    try {
        lastValue = ReadValue();
        lastValueSet = true;
    } catch (const std::exception& failure) {
        ReportUnreadable(key, StoredText(key), failure.what());
    }
}

template <class T> T PrefsParam<T>::ReadValue() const {
    T value{};
    PrefsText::Parse(StoredText(key), value);
    return value;
}

template <class T> bool PrefsParam<T>::HasValue() const {
    return StoreHas(key);
}

template <class T> void PrefsParam<T>::SetValue(const T& newValue) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (lastValueSet && lastValue == newValue) return;
    } else {
        if (lastValue == newValue) return;
    }
    SaveValue(newValue);
}

template <class T> void PrefsParam<T>::SaveValue(const T& newValue) {
    lastValue = newValue;
    lastValueSet = true;
    StoreText(key, PrefsText::Format(newValue));
}

} // namespace Vantrel::TesterGUI::Configuration
