#pragma once

#include "engine/core/ReflectAccess.h"
#include "framework/kernel/utility/TextCaseFormat.h"
#include "framework/localization/ILanguageChangeObserver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Font;
}

namespace Vantrel::UI {
class ILocalizedLabel;
}

namespace Vantrel::Localization::Internal {

// The text logic of a label: picks the text (a translation or literal text, formatted, cased), a font
// that can show it, measures it word by word at the design font size, shrinks the size until it fits
// the label's rectangle, re-wraps lines to shrink it less, and reorders right-to-left lines. It talks to
// its label only through ILocalizedLabel and refreshes synchronously whenever something changes.
class LocalizedLabelController final : public ILanguageChangeObserver {
    ENGINE_REFLECT_ACCESS(LocalizedLabelController);

public:
    enum class WrapMode { NotAllowed = 0, Allowed = 1 };

    // One measured word of a line, or the shared line break NewLine.
    struct Word {
        std::string rawLogicalString; // in logical order, rich-text tags included
        bool isNonWhitespace = false;
        int advance = 0; // summed glyph advances without tags, at the design size
        bool isNewLine = false;
        int maxHeight = 0;        // tallest glyph
        bool appendSpace = false; // ended by a dropped split character or by the end of its line

        static const std::shared_ptr<const Word> NewLine;
    };

    struct Paragraph {
        std::vector<std::shared_ptr<const Word>> words;
        int lines = 0;
        int longestLineLength = 0;
        int longestWordLength = 0;
    };

    struct Bounds {
        float calculatedWidth = 0.0f;
        float calculatedHeight = 0.0f;
    };

    LocalizedLabelController();
    ~LocalizedLabelController() override;
    LocalizedLabelController(const LocalizedLabelController&) = delete;
    LocalizedLabelController& operator=(const LocalizedLabelController&) = delete;

    void Initialize(UI::ILocalizedLabel* label);
    void Deinitialize();
    void MarkDirty();
    void UpdateIfDirty();

    void SetText(std::string localizedStringKey);
    void SetText(std::string localizedStringKey, const std::vector<std::string>& newParameters);
    void SetNonLocalizedText(std::string text);
    void SetNonLocalizedText(std::string text, const std::vector<std::string>& newParameters);
    void SetParameters(const std::vector<std::string>& newParameters);
    void SetParameterValue(int index, std::string value);
    // Replaces the whole list.
    void ReplaceParameters(std::vector<std::string> newParameters);

    // The designer's settings; setters store only (the label decides when to refresh).
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }
    bool UseNonLocalizedTextInput() const { return useNonLocalizedTextInput; }
    void SetUseNonLocalizedTextInput(bool value) { useNonLocalizedTextInput = value; }
    const std::string& NonLocalizedText() const { return nonLocalizedText; }
    const std::string& LocalizedStringKey() const { return localizedStringKey; }
    void SetLocalizedStringKey(std::string value) { localizedStringKey = std::move(value); }
    const std::vector<std::string>& Parameters() const { return parameters; }
    std::vector<std::string>& Parameters() { return parameters; }
    int MaxWrapLines() const { return maxWrapLines; }
    void SetMaxWrapLines(int value) { maxWrapLines = value; }
    Utility::TextCaseFormat CaseFormat() const { return caseFormat; }
    void SetCaseFormat(Utility::TextCaseFormat value) { caseFormat = value; }
    bool AlwaysApplyBiDi() const { return alwaysApplyBiDi; }
    void SetAlwaysApplyBiDi(bool value) { alwaysApplyBiDi = value; }

    bool UseLanguageFontForNonLocalized() const { return useLanguageFontForNonLocalized; }
    void SetUseLanguageFontForNonLocalized(bool value);
    const std::shared_ptr<::Engine::Font>& InitialFont() const { return initialFont; }
    void SetInitialFont(std::shared_ptr<::Engine::Font> font);

    bool IsDirty() const { return isDirty; }
    bool UsingReplacementFont() const { return usingReplacementFont; }
    bool RegisteredInLocalizationService() const { return registeredInLocalizationService; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    // The text last given to the label.
    const std::string& Text() const { return text; }

    void OnRegisteredToLanguageChanges() override;
    void OnUnregisteredFromLanguageChanges() override;
    void OnLanguageChanged(const ILanguage* language) override;
    void OnLanguageChanged(std::string_view language) override;

    // Layout.
    Paragraph GetLogicalTextStructure(std::string_view source, int spaceWidth) const;
    static float GetRealLineHeight(const ::Engine::Font* font);
    Bounds CalculateBounds(const ::Engine::Font* font, const Paragraph& paragraph, float lineSpacing,
                           int fontSize, float characterSize, int spaceWidth, float realFontLineHeight) const;
    float GetResizeScale(const Paragraph& paragraph, int spaceWidth, float realFontLineHeight) const;
    float WrapText(const Paragraph& originalText, float initScale, int spaceWidth, float realFontLineHeight,
                   Paragraph& wrappedText);
    static void GetWrappedText(const Paragraph& textToWrap, int targetLineLength, Paragraph& wrappedText,
                               int spaceWidth);
    static std::string BuildText(const Paragraph& paragraph);
    static std::string ApplyBidiToText(std::string_view source);
    static bool IsWord(std::string_view str);

    // The text without its rich-text tags: opening and closing tags of one word ("<b>", "</b>") and
    // tags with a colour or number value ("<color=#ff0000>", "<color=\"#ff0000\">", "<size=30>").
    static std::string RemoveRichTextTags(std::string_view source);

    const std::vector<char32_t>& InclusiveWordSplitChars() const { return inclusiveWordSplitChars; }
    const std::vector<char32_t>& ExclusiveWordSplitChars() const { return exclusiveWordSplitChars; }

private:
    void RegisterToLanguageChanges();
    void UnregisterFromLanguageChanges();
    void WaitForCoreStart();
    void StopWaitingForCoreStart();
    void OnCoreStarted();
    std::string SourceText() const;
    void ChooseFont(const std::string& visualText);
    Word MakeWord(std::string raw, bool appendSpace) const;

    // Designer-set and stored with the label.
    WrapMode wrapMode = WrapMode::NotAllowed;
    bool useNonLocalizedTextInput = false;
    std::string nonLocalizedText;
    bool useLanguageFontForNonLocalized = false;
    std::string localizedStringKey;
    std::vector<std::string> parameters;
    int maxWrapLines = 0;
    Utility::TextCaseFormat caseFormat = Utility::TextCaseFormat::Raw;

    bool usingReplacementFont = false;
    bool registeredInLocalizationService = false;
    std::shared_ptr<::Engine::Font> initialFont;
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
    bool isDirty = true;
    bool alwaysApplyBiDi = false;
    bool waitingForCoreStart = false;
    UI::ILocalizedLabel* label = nullptr;
    std::string text;

    std::vector<char32_t> inclusiveWordSplitChars{U'\uFF0C', U'\u3002', U'\u3001'};
    std::vector<char32_t> exclusiveWordSplitChars{U' ', U'\n', U'\r', U'\f'};
    std::vector<std::string> linesSplitStrings{"\r\n", "\n", "\r"};

    // The re-wrapping search's two buffers, kept between refreshes.
    Paragraph wrapBuffers[2];
    Paragraph shownParagraph;
};

} // namespace Vantrel::Localization::Internal
