#pragma once
// The phone's on-screen keyboard, in a stand-in form: text fields open one with their text and the
// kind of keys wanted, then read its live text and status each frame. Nothing is shown on desktop;
// tests (and the headless run) play the user: they type into it and finish or cancel it. Whether the
// platform has one at all, and whether it hides its own input line, can be set. Main thread only.
#include "engine/math/Rect.h"

#include <memory>
#include <string>

namespace Engine {

enum class TouchScreenKeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    Social = 8,
    Search = 9,
};

class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    // Opens the keyboard (closing one that is open) and makes it the current one.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text,
                                                     TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default,
                                                     bool autocorrection = true, bool multiline = false,
                                                     bool secure = false, bool alert = false,
                                                     std::string textPlaceholder = {});
    // The keyboard opened last, or null.
    static const std::shared_ptr<TouchScreenKeyboard>& current();

    static bool isSupported();
    static void SetSupported(bool value);
    // Whether the keyboard hides its own line showing the text being typed.
    static bool hideInput();
    static void SetHideInput(bool value);
    static bool visible();
    static Rect area();
    // Back to: not supported, input line shown, nothing open.
    static void Reset();

    const std::string& text() const { return _text; }
    void SetText(std::string value) { _text = std::move(value); }
    bool active() const { return _status == Status::Visible; }
    // Closing the keyboard from code loses its focus.
    void SetActive(bool value);
    Status status() const { return _status; }
    bool done() const { return _status == Status::Done; }
    bool wasCanceled() const { return _status == Status::Canceled; }
    TouchScreenKeyboardType type() const { return _type; }
    bool autocorrection() const { return _autocorrection; }
    bool multiline() const { return _multiline; }
    bool secure() const { return _secure; }
    const std::string& textPlaceholder() const { return _placeholder; }

    // The user's side: typing replaces the text; the done and cancel keys close the keyboard.
    void Type(std::string text) { _text = std::move(text); }
    void PressDone() { _status = Status::Done; }
    void PressCancel() { _status = Status::Canceled; }

private:
    TouchScreenKeyboard() = default;
    std::string _text;
    std::string _placeholder;
    TouchScreenKeyboardType _type = TouchScreenKeyboardType::Default;
    bool _autocorrection = true;
    bool _multiline = false;
    bool _secure = false;
    Status _status = Status::Visible;
};

} // namespace Engine
