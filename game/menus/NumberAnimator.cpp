#include "game/menus/NumberAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Text.h"
#include "game/race/sound/SoundManager.h"

#include <cmath>
#include <cstdlib>

namespace Game {

ENGINE_REFLECT(NumberAnimator, "Game.NumberAnimator", FIELD(steps), FIELD(format), FIELD(numberGroupSeparator));

namespace {

// The label's text as a number; NaN when it is not one.
float ParseNumber(const std::string& text) {
    if (text.empty()) return std::numeric_limits<float>::quiet_NaN();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() ? value : std::numeric_limits<float>::quiet_NaN();
}

} // namespace

std::string NumberFormatInfo::Format(std::string_view format, float value) const {
    // Each format item is formatted on its own under the invariant culture, whose group separator ","
    // then becomes ours; the text around the items stays as written.
    std::string out;
    std::string item;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw Engine::FormatError("Input string was not in a correct format.");
        item.clear();
        Engine::FormatTo(item, format.substr(i, close - i + 1), value);
        for (char ch : item)
            if (ch == ',')
                out += numberGroupSeparator;
            else
                out += ch;
        i = close;
    }
    return out;
}

Engine::Text* NumberAnimator::Text() {
    if (!_text) _text = GetComponent<Engine::Text>();
    return _text.get();
}

const NumberFormatInfo& NumberAnimator::FormatInfo() {
    if (!_formatInfoMade) {
        _formatInfo.numberGroupSeparator = numberGroupSeparator.empty() ? "," : numberGroupSeparator;
        _formatInfoMade = true;
    }
    return _formatInfo;
}

void NumberAnimator::UpdateText(float value) {
    Engine::Text* text = Text();
    if (text == nullptr) return;
    try {
        _shown = FormatInfo().Format(format, value);
    } catch (const Engine::FormatError&) {
        _shown = Engine::ToInvariantString(value);
    }
    text->SetText(_shown);
}

void NumberAnimator::Awake() {
    Text();
    if (std::isnan(_value)) {
        _displayValue = std::numeric_limits<float>::quiet_NaN();
        _value = _text ? ParseNumber(_text->text()) : std::numeric_limits<float>::quiet_NaN();
    }
}

void NumberAnimator::OnEnable() {
    // A value given while the label was off is counted in now.
    if (!std::isnan(_value) && (std::isnan(_displayValue) || _displayValue != _value))
        SetValue(_value, true, 0.0f, false);
}

void NumberAnimator::OnDisable() {
    // The count dies with the object; the next one starts from the number it started from.
    _counting = false;
}

void NumberAnimator::SetValue(float value, bool animate, float delay, bool playSfx) {
    if (std::isnan(_displayValue)) _displayValue = value;
    _playSfx = playSfx;
    _delay = delay;
    _value = value;
    StopRoutine("Animate");
    _counting = false;
    if (animate && value != _displayValue && gameObject()->activeInHierarchy()) {
        _counting = true;
        StartRoutine("Animate", Animate());
        return;
    }
    // A count asked for while the label is off shows its end now and runs when the label is back.
    if (!animate) _displayValue = value;
    UpdateText(value);
}

void NumberAnimator::AnimateFromTo(float from, float to, float delay, bool playSfx) {
    SetValue(from, false, 0.0f, false);
    SetValue(to, true, delay, playSfx);
}

Engine::Routine NumberAnimator::Animate() {
    _step = 0;
    if (_delay > 0.0f) co_yield Engine::Wait::Seconds(_delay);
    if (_playSfx)
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Counter, 1.0f, 1.0f, 0.0f);
    while (_step < steps) {
        UpdateText(_displayValue + (_value - _displayValue) * static_cast<float>(_step) / static_cast<float>(steps));
        co_yield Engine::Wait::NextFrame();
        ++_step;
    }
    _displayValue = _value;
    _counting = false;
    UpdateText(_value);
}

} // namespace Game
