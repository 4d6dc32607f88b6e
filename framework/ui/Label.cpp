/*
 * Connects the engine text to the label's LocalizedLabelController. Text, parameters and most
 * settings go straight to the controller, which gets the label itself in Initialize and reads its
 * size, font and limits through ILocalizedLabel. Results come back through ApplyScale, ApplyFont
 * and ShowText, which write to the engine text. Changes to size or settings mark the controller
 * dirty, and OnEnable applies what is still pending. The content readers work on the shown text,
 * not on the key or literal that was set.
 */
#include "framework/ui/Label.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Vantrel::UI {

namespace {

// Compares character codes directly, so the result doesn't depend on the locale. The returned view
// points into the caller's text, which must outlive it.
std::string_view TrimSpaces(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number with optional surrounding white space and sign; 0 when the text is not one.
int ParseInteger(std::string_view text) {
    text = TrimSpaces(text);
    // std::from_chars accepts a minus but no leading plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12" gives 12, while "12a" stops early and gives 0. A
    // value too large for int also gives 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

// A decimal number in the invariant culture: white space, sign, group separators, decimal point and
// exponent allowed; 0 when the text is not one.
float ParseFloat(std::string_view text) {
    text = TrimSpaces(text);
    // Commas are dropped wherever they stand, so "1,234.5" reads as 1234.5 and "1,5" as 15. The
    // number view below points into this string, which has to stay alive until parsing is done.
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ',') digits += c;
    std::string_view number = digits;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) return 0.0f;
    return value;
}

} // namespace

Label::Label() {
    // Labels strip and lay out their own text and are never pointer targets.
    SetSupportRichText(false);
    _raycastTarget = false;
}

Label::~Label() = default;

void Label::SetText(std::string localizedStringKey) {
    labelController.SetText(std::move(localizedStringKey));
}

void Label::SetText(std::string localizedStringKey, const std::vector<std::string>& parameters) {
    labelController.SetText(std::move(localizedStringKey), parameters);
}

// The overloads with separate parameters pack them into a list in argument order, param1 first.
void Label::SetText(std::string localizedStringKey, std::string param1) {
    labelController.SetText(std::move(localizedStringKey), {std::move(param1)});
}

void Label::SetText(std::string localizedStringKey, std::string param1, std::string param2) {
    labelController.SetText(std::move(localizedStringKey), {std::move(param1), std::move(param2)});
}

void Label::SetText(std::string localizedStringKey, std::string param1, std::string param2,
                    std::string param3) {
    labelController.SetText(std::move(localizedStringKey),
                            {std::move(param1), std::move(param2), std::move(param3)});
}

void Label::SetTextDirectly(std::string text) {
    labelController.SetNonLocalizedText(std::move(text));
}

void Label::SetTextDirectly(std::string text, const std::vector<std::string>& parameters) {
    labelController.SetNonLocalizedText(std::move(text), parameters);
}

void Label::SetTextDirectly(std::string text, std::string param1) {
    labelController.SetNonLocalizedText(std::move(text), {std::move(param1)});
}

void Label::SetTextDirectly(std::string text, std::string param1, std::string param2) {
    labelController.SetNonLocalizedText(std::move(text), {std::move(param1), std::move(param2)});
}

void Label::SetTextDirectly(std::string text, std::string param1, std::string param2, std::string param3) {
    labelController.SetNonLocalizedText(std::move(text),
                                        {std::move(param1), std::move(param2), std::move(param3)});
}

void Label::SetParameter(int index, std::string val) {
    labelController.SetParameterValue(index, std::move(val));
}

void Label::SetParameters(const std::vector<std::string>& newParameters) {
    labelController.SetParameters(newParameters);
}

void Label::SetParameters(std::string param1) {
    labelController.SetParameters({std::move(param1)});
}

void Label::SetParameters(std::string param1, std::string param2) {
    labelController.SetParameters({std::move(param1), std::move(param2)});
}

void Label::SetParameters(std::string param1, std::string param2, std::string param3) {
    labelController.SetParameters({std::move(param1), std::move(param2), std::move(param3)});
}

const std::string& Label::LocalizedStringKey() const {
    return labelController.LocalizedStringKey();
}

void Label::SetLocalizedStringKey(std::string value) {
    // An unchanged value returns early and costs no refresh; the other setting properties follow
    // the same pattern.
    if (labelController.LocalizedStringKey() == value) return;
    labelController.SetLocalizedStringKey(std::move(value));
    labelController.MarkDirty();
}

bool Label::UseNonLocalizedTextInput() const {
    return labelController.UseNonLocalizedTextInput();
}

void Label::SetUseNonLocalizedTextInput(bool value) {
    if (labelController.UseNonLocalizedTextInput() == value) return;
    labelController.SetUseNonLocalizedTextInput(value);
    labelController.MarkDirty();
}

Label::WrapMode Label::Wrapping() const {
    return labelController.GetWrapMode();
}

void Label::SetWrapping(WrapMode value) {
    if (labelController.GetWrapMode() == value) return;
    labelController.SetWrapMode(value);
    labelController.MarkDirty();
}

Utility::TextCaseFormat Label::CaseFormat() const {
    return labelController.CaseFormat();
}

void Label::SetCaseFormat(Utility::TextCaseFormat value) {
    if (labelController.CaseFormat() == value) return;
    labelController.SetCaseFormat(value);
    labelController.MarkDirty();
}

void Label::SetDefaultFontSize(int value) {
    if (defaultFontSize == value) return;
    defaultFontSize = value;
    // The size is kept here rather than in the controller, which reads it through FontSize, so it
    // has to be told to refresh.
    labelController.MarkDirty();
}

bool Label::AlwaysApplyBiDi() const {
    return labelController.AlwaysApplyBiDi();
}

void Label::SetAlwaysApplyBiDi(bool value) {
    if (labelController.AlwaysApplyBiDi() == value) return;
    labelController.SetAlwaysApplyBiDi(value);
    labelController.MarkDirty();
}

const std::vector<std::string>& Label::Parameters() const {
    return labelController.Parameters();
}

void Label::ReplaceParameters(std::vector<std::string> value) {
    labelController.ReplaceParameters(std::move(value));
}

void Label::SetFont(std::shared_ptr<::Engine::Font> value) {
    if (value == font()) return;
    // The base setter is called directly, so _fontChanged isn't raised for a designer font. The
    // value is copied here and moved only in the next line; swapping the two would hand the engine
    // text an empty pointer.
    Text::SetFont(value);
    labelController.SetInitialFont(std::move(value));
}

float Label::preferredWidth() const {
    const float own = Text::preferredWidth();
    // When fitting, the larger measure wins: 180 from the controller and 120 from the engine text
    // give 180. Without fitting the engine's 120 stands.
    return fitToTransform ? std::max(labelController.PreferredWidth(), own) : own;
}

float Label::preferredHeight() const {
    const float own = Text::preferredHeight();
    return fitToTransform ? std::max(labelController.PreferredHeight(), own) : own;
}

void Label::CalculateLayoutInputHorizontal() {
    Text::CalculateLayoutInputHorizontal();
    // Layout can run before the label is enabled for the first time; until Initialize has
    // connected the controller, there is nothing to refresh.
    if (fitToTransform && isInitialized) labelController.MarkDirty();
}

void Label::CalculateLayoutInputVertical() {
    Text::CalculateLayoutInputVertical();
    if (fitToTransform && isInitialized) labelController.MarkDirty();
}

bool Label::IsActive() const {
    return Text::IsActive();
}

const ::Engine::Object* Label::Context() const {
    return gameObject();
}

void Label::ApplyScale(float scale) {
    // Scales from defaultFontSize, not from the current size, so repeated calls don't add up. Size
    // 14 at scale 0.9 gives 12.6, rounded down to 12 so the text doesn't exceed the scale asked
    // for.
    SetFontSize(static_cast<int>(std::floor(static_cast<float>(defaultFontSize) * scale)));
}

void Label::ApplyFont(std::shared_ptr<::Engine::Font> value) {
    if (value == font()) return;
    // Raised before the switch, so listeners that ask for Font() still get the old one.
    _fontChanged.Invoke(this);
    Text::SetFont(std::move(value));
}

// Text set through the engine class is sent to the controller as literal text, so it gets the same
// processing as SetTextDirectly.
void Label::AssignText(std::string value) {
    SetTextDirectly(std::move(value));
}

void Label::ShowText(std::string value) {
    // Must call the base version: the override above would feed the finished text back to the
    // controller as new input.
    Text::AssignText(std::move(value));
}

void Label::SetContent(std::string value) {
    SetTextDirectly(std::move(value));
}

void Label::SetContent(int value) {
    SetTextDirectly(std::to_string(value));
}

void Label::SetContent(float value) {
    SetTextDirectly(::Engine::ToInvariantString(value));
}

std::string Label::ReadContent(std::type_identity<std::string>) const {
    return text();
}

// Parses what is displayed, so a number formatted into a sentence, such as "5 coins", reads as 0.
int Label::ReadContent(std::type_identity<int>) const {
    return ParseInteger(text());
}

float Label::ReadContent(std::type_identity<float>) const {
    return ParseFloat(text());
}

void Label::OnEnable() {
    Text::OnEnable();
    // Does nothing on later enables; the update after it then picks up what was marked dirty while
    // the label was disabled.
    Initialize();
    labelController.UpdateIfDirty();
}

void Label::OnDestroy() {
    Text::OnDestroy();
    // The controller is released here and not on disable, so it stays connected while the label is
    // merely inactive.
    Deinitialize();
}

void Label::OnRectTransformDimensionsChange() {
    Text::OnRectTransformDimensionsChange();
    if (!font()) return;
    // Stored before marking dirty, because MaximumWidth and MaximumHeight report this size to the
    // controller.
    if (const ::Engine::RectTransform* rect = rectTransform()) size = rect->rect().size();
    labelController.MarkDirty();
}

void Label::Initialize() {
    if (isInitialized) return;
    // A missing font is only logged; initialization goes on.
    if (!font()) {
        Log::ErrorFormat(gameObject(),
                         "Font is missing on label \"{0}\"! Please set default font in the inspector.",
                         gameObject() ? gameObject()->name() : std::string());
    }
    // Taken before the controller is initialized, so that it finds the real limits and not an
    // empty size.
    if (const ::Engine::RectTransform* rect = rectTransform()) size = rect->rect().size();
    if (fitToTransform) {
        // The controller does the wrapping and fitting; the engine text only draws.
        SetHorizontalOverflow(::Engine::HorizontalWrapMode::Overflow);
        SetVerticalOverflow(::Engine::VerticalWrapMode::Overflow);
        SetResizeTextForBestFit(false);
    }
    // A stored label that names neither a key nor literal text shows the engine text it was stored with.
    if (labelController.LocalizedStringKey().empty() && labelController.NonLocalizedText().empty() &&
        !_text.empty())
        labelController.SetNonLocalizedText(_text);
    labelController.Initialize(this);
    // Set last, so a layout pass set off by the steps above doesn't mark a half-connected
    // controller dirty.
    isInitialized = true;
}

void Label::Deinitialize() {
    if (!isInitialized) return;
    labelController.Deinitialize();
    // Cleared so that a later Initialize can connect the controller again.
    isInitialized = false;
}

ENGINE_REFLECT_INTERFACE(ILabel, "Vantrel.UI.ILabel");
ENGINE_REFLECT_INTERFACE(ILocalizedLabel, "Vantrel.UI.ILocalizedLabel");
// isInitialized and size are left out because Initialize sets them at run time.
ENGINE_REFLECT_BASES(Label, "Vantrel.UI.Label", BASES(::Engine::Text, ILabel, ILocalizedLabel),
                     FIELD(fitToTransform), SERIALIZED_FIELD(labelController),
                     SERIALIZED_FIELD(defaultFontSize));

} // namespace Vantrel::UI
