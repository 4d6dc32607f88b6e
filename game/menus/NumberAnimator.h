#pragma once
// A number label that counts from the number it shows to a new one over a fixed number of frames,
// optionally with the counting sound. A value given while the label is off shows at once and is
// counted in from the number shown before when the label comes back.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <limits>
#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace Game {

// Number-format settings of a label: the thousands separator that "N" formats put between groups.
struct NumberFormatInfo {
    std::string numberGroupSeparator = ",";

    // `format` (a composite format with the number as {0}) with this group separator.
    std::string Format(std::string_view format, float value) const;
};

class NumberAnimator final : public Engine::Component {
public:
    int steps = 30;                 // frames of a count
    std::string format = "{0:N0}";  // how the number shows
    std::string numberGroupSeparator; // the thousands separator of `format`; "," when empty

    // Shows `value`: counted to over `steps` frames after `delay` seconds of game time when `animate`
    // (with the counting sound when `playSfx`), at once otherwise or while the label is off.
    void SetValue(float value, bool animate, float delay = 0.0f, bool playSfx = false);
    // Shows `from` at once, then counts to `to`.
    void AnimateFromTo(float from, float to, float delay, bool playSfx);

    float Value() const { return _value; }
    void SetValue(float value) { SetValue(value, false, 0.0f, false); }
    float GetValue() const { return _value; }
    // The text component beside this one; null when there is none.
    Engine::Text* Text();
    // Shows `value` in `format`.
    void UpdateText(float value);

    // The number a running count started from, the shown number otherwise.
    float DisplayValue() const { return _displayValue; }
    bool Counting() const { return _counting; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const NumberFormatInfo& FormatInfo();
    Engine::Routine Animate();

    Engine::Ref<Engine::Text> _text;
    NumberFormatInfo _formatInfo;
    bool _formatInfoMade = false;
    float _value = std::numeric_limits<float>::quiet_NaN();
    float _displayValue = std::numeric_limits<float>::quiet_NaN();
    float _delay = 0.0f;
    bool _playSfx = false;
    int _step = 0;
    bool _counting = false;
    std::string _shown; // the last text, kept for its capacity
};

} // namespace Game
