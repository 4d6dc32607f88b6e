#pragma once

#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "framework/kernel/observable/IContentContainer.h"
#include "framework/localization/internal/LocalizedLabelController.h"
#include "framework/ui/ILabel.h"
#include "framework/ui/ILocalizedLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI {

// The text of all UI: shows the translation of a key or literal text, each optionally formatted with
// parameters, and lays it out itself (font choice, shrink to fit, re-wrapping, right-to-left lines)
// through its LocalizedLabelController instead of the engine text's wrapping and best fit.
//
// One rule for SetText: called on the label (Label, ILabel), SetText(key) shows the translation of a key,
// and SetTextDirectly shows literal text (numbers, names); called through the engine text
// (Engine::Text::SetText, as engine controls such as a dropdown's caption set their text), the value is
// literal text, as SetTextDirectly. text() is the text shown (translated, cased, wrapped, reordered).
// A label loaded from a template or prefab shows its stored key's translation, or its stored literal
// text; one that stores neither shows the engine text's stored `_text` as literal text. SetFont gives
// the label its designer font.
class Label : public ::Engine::Text,
              public ILabel,
              public ILocalizedLabel,
              public IContentContainer<std::string>,
              public IContentContainer<int>,
              public IContentContainer<float> {
    ENGINE_REFLECT_ACCESS(Label);

public:
    using WrapMode = Localization::Internal::LocalizedLabelController::WrapMode;

    Label();
    ~Label() override;

    // The label fits its text into its rectangle.
    bool fitToTransform = true;

    // ILabel.
    void SetText(std::string localizedStringKey) override;
    void SetText(std::string localizedStringKey, const std::vector<std::string>& parameters) override;
    void SetText(std::string localizedStringKey, std::string param1) override;
    void SetText(std::string localizedStringKey, std::string param1, std::string param2) override;
    void SetText(std::string localizedStringKey, std::string param1, std::string param2,
                 std::string param3) override;
    void SetTextDirectly(std::string text) override;
    void SetTextDirectly(std::string text, const std::vector<std::string>& parameters) override;
    void SetTextDirectly(std::string text, std::string param1) override;
    void SetTextDirectly(std::string text, std::string param1, std::string param2) override;
    void SetTextDirectly(std::string text, std::string param1, std::string param2,
                         std::string param3) override;
    void SetParameter(int index, std::string val) override;
    void SetParameters(const std::vector<std::string>& newParameters) override;
    void SetParameters(std::string param1) override;
    void SetParameters(std::string param1, std::string param2) override;
    void SetParameters(std::string param1, std::string param2, std::string param3) override;

    // The key; setting it keeps literal mode until UseNonLocalizedTextInput is set to false.
    const std::string& LocalizedStringKey() const;
    void SetLocalizedStringKey(std::string value);
    const std::string& LocaleKey() const { return LocalizedStringKey(); }
    void SetLocaleKey(std::string value) { SetLocalizedStringKey(std::move(value)); }
    bool UseNonLocalizedTextInput() const;
    void SetUseNonLocalizedTextInput(bool value);
    WrapMode Wrapping() const;
    void SetWrapping(WrapMode value);
    Utility::TextCaseFormat CaseFormat() const;
    void SetCaseFormat(Utility::TextCaseFormat value);
    int DefaultFontSize() const { return defaultFontSize; }
    void SetDefaultFontSize(int value);
    bool AlwaysApplyBiDi() const override;
    void SetAlwaysApplyBiDi(bool value) override;
    // The live parameter list; ReplaceParameters swaps the whole list and refreshes.
    const std::vector<std::string>& Parameters() const;
    void ReplaceParameters(std::vector<std::string> value);

    // A different font becomes the shown and the designer font, and the label refreshes.
    void SetFont(std::shared_ptr<::Engine::Font> value) override;

    Localization::Internal::LocalizedLabelController& LabelController() { return labelController; }
    const Localization::Internal::LocalizedLabelController& LabelController() const {
        return labelController;
    }
    bool IsInitialized() const { return isInitialized; }

    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    // ILocalizedLabel.
    float MaximumWidth() const override { return size.x; }
    float MaximumHeight() const override { return size.y; }
    float LineSpacing() const override { return lineSpacing(); }
    int FontSize() const override { return defaultFontSize; }
    bool Resize() const override { return fitToTransform; }
    bool IsActive() const override;
    bool SupportRichText() const override { return supportRichText(); }
    std::shared_ptr<::Engine::Font> Font() const override { return font(); }
    ::Engine::FontStyle FontStyle() const override { return fontStyle(); }
    const ::Engine::Object* Context() const override;
    float FontPixelScale() const override { return 1.0f; }
    void ApplyScale(float scale) override;
    void Updated() override { UpdatedInternal(); }
    ::Engine::Event<ILocalizedLabel*>& FontChanged() override { return _fontChanged; }

    // Data binding: the shown text, or the shown text read as a number (0 when it is none); setting
    // shows the value as literal text (numbers in the invariant culture).
    void SetContent(std::string value) override;
    void SetContent(int value) override;
    void SetContent(float value) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    // Called after every completed refresh, for derived labels.
    virtual void UpdatedInternal() {}

    // Engine::Text::SetText: literal text.
    void AssignText(std::string value) override;
    void ApplyFont(std::shared_ptr<::Engine::Font> font) override;
    void ShowText(std::string text) override;
    std::string ReadContent(std::type_identity<std::string>) const override;
    int ReadContent(std::type_identity<int>) const override;
    float ReadContent(std::type_identity<float>) const override;

private:
    void Initialize();
    void Deinitialize();

    Localization::Internal::LocalizedLabelController labelController;
    bool isInitialized = false;
    int defaultFontSize = 14;
    ::Engine::Vector2 size;
    ::Engine::Event<ILocalizedLabel*> _fontChanged;
};

} // namespace Vantrel::UI
