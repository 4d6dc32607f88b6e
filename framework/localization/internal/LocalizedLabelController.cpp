/*
 * Turns a string key or a plain text, with parameters, into the string, font and scale that a UI
 * label shows. Setters and language changes store their input and go through MarkDirty to
 * UpdateIfDirty, which does the whole job: fetch and format the source, apply casing, choose a
 * font, split into measured words, re-wrap and shrink if the label asks for it, and rebuild the
 * string. Initialize has to supply the label first. The dirty flag outlives an update that cannot
 * run yet, so that a later call can finish it.
 */
#include "framework/localization/internal/LocalizedLabelController.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Utf16.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/Font.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/localization/FontUtility.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/TextUtility.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/LocalizationConfigNode.h"
#include "framework/ui/ILocalizedLabel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Vantrel::Localization::Internal {

namespace {

// In the width units of glyph advances: how much narrower each try of the wrapping search gets,
// and the margin it keeps above the longest word.
constexpr int kWrapStep = 6;
// Scales closer than this count as equal in the re-wrapping search.
constexpr float kScaleEpsilon = 1e-6f;
constexpr char kRightToLeftMark[] = "\u200F";

// White space as the localization data counts it: the Unicode space separators, line and paragraph
// separators, and the control characters tab to carriage return and next line.
bool IsWhiteSpace(char32_t c) {
    if (c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u0085' || c == U'\u00A0') return true;
    // No white space lies between U+00A1 and U+167F, so letters of many scripts leave here without
    // the longer test.
    if (c < 0x1680) return false;
    return c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200A') || c == U'\u2028' || c == U'\u2029' ||
           c == U'\u202F' || c == U'\u205F' || c == U'\u3000';
}

// Reads one code point from UTF-8 at `pos` and moves past it; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    // The caller must pass a position inside the text. Each path below moves `pos` forward by at
    // least one byte, which the loops over this function need in order to end.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 1;
    char32_t value = lead;
    if (lead >= 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0) {
        // For the bytes E2 82 AC the lead gives 2, the second byte makes it 0x82 and the third
        // 0x20AC, the euro sign.
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        // A continuation byte with no lead before it is consumed alone, so reading resumes at the
        // next byte.
        ++pos;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text uses up the rest and yields one replacement
    // character.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        pos = text.size();
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0u) != 0x80u) {
            // Stops at the byte that broke the sequence, not after it, so that a valid character
            // starting there is still read.
            pos += static_cast<std::size_t>(i);
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    pos += static_cast<std::size_t>(length);
    return value;
}

bool StartsWithRightToLeft(std::string_view text) {
    if (text.empty()) return false;
    std::size_t pos = 0;
    return ::Engine::Bidi::IsRightToLeft(NextCodePoint(text, pos));
}

// An exception from the formatter passes through to SourceText, which falls back to the
// unformatted text.
std::string FormatWith(std::string_view pattern, const std::vector<std::string>& values) {
    std::vector<::Engine::FormatArg> args;
    args.reserve(values.size());
    for (const std::string& value : values)
        args.emplace_back(value);
    std::string out;
    ::Engine::Detail::FormatInto(out, pattern, args);
    return out;
}

// Looked up at each use instead of being stored, because the service can appear after the label or
// go before it; callers handle null.
ILocalizationService* Service() {
    return CoreSeam::GetService<ILocalizationService>();
}

// Labels wait for the service kernel; a program that runs without Core (a tool, a test) has nothing to
// wait for.
bool KernelReady() {
    return !CoreSeam::IsLinkedToCore() || Core::IsInitialized();
}

} // namespace

// One shared marker stands for each line break in a paragraph. Code recognizes it by isNewLine,
// and its empty string and zero width never enter a measurement.
const std::shared_ptr<const LocalizedLabelController::Word> LocalizedLabelController::Word::NewLine = [] {
    auto word = std::make_shared<Word>();
    word->isNewLine = true;
    return std::shared_ptr<const Word>(std::move(word));
}();

namespace {

bool IsTagWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the tag at the start of `text`, or 0 when none starts there.
std::size_t TagLength(std::string_view text) {
    // Both lambdas below work on this one index: `word` moves it over a name, and `closes` turns
    // it into the tag length if a '>' stands there. In "<size=20>" the name ends at 5, the digits
    // end at 8 and the result is 9.
    std::size_t i = 1;
    const auto word = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsTagWordChar(text[i]))
            ++i;
        return i > start;
    };
    const auto closes = [&] { return i < text.size() && text[i] == '>' ? i + 1 : 0; };
    // The shortest tag, such as "<b>", has three characters; the size test also makes reading
    // text[1] valid.
    if (text.size() < 3 || text[0] != '<') return 0;
    // "<name>" and "</name>".
    if (text[i] == '/') ++i;
    // Index 2 means that a slash was consumed. A closing tag may carry no value, so it gives 0 if
    // '>' does not follow its name.
    const bool closing = i == 2;
    if (!word()) return 0;
    if (const std::size_t end = closes()) return end;
    if (closing || i >= text.size() || text[i] != '=') return 0;
    ++i;
    // "<name=#word>", optionally quoted, or "<name=123>".
    const std::size_t valueStart = i;
    if (i < text.size() && text[i] == '"') ++i;
    if (i < text.size() && text[i] == '#') {
        ++i;
        if (!word()) return 0;
        if (i < text.size() && text[i] == '"') ++i;
        return closes();
    }
    // Going back to before a possible quote means that a quoted number is no tag. A value such as
    // in "<color=red>" gives 0 too, and the whole piece stays as visible text.
    i = valueStart;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i > digitsStart ? closes() : 0;
}

} // namespace

// Serves measuring only: the label still receives its text with the tags in it. A '<' that starts
// no tag is copied like any other character, so "a < b" comes out unchanged.
std::string LocalizedLabelController::RemoveRichTextTags(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size();) {
        if (source[i] == '<') {
            if (const std::size_t length = TagLength(source.substr(i))) {
                i += length;
                continue;
            }
        }
        out += source[i++];
    }
    return out;
}

LocalizedLabelController::LocalizedLabelController() = default;

LocalizedLabelController::~LocalizedLabelController() {
    // A label destroyed without its destroy hook must not stay among the service's observers.
    if (registeredInLocalizationService) UnregisterFromLanguageChanges();
    // The core event would otherwise keep a handler bound to a destroyed object.
    StopWaitingForCoreStart();
}

// Remembers the label's font before ChooseFont can replace it, as later choices start from this
// one. The label is not owned, and Deinitialize leaves the pointer set. Nothing is marked dirty
// here.
void LocalizedLabelController::Initialize(UI::ILocalizedLabel* newLabel) {
    label = newLabel;
    initialFont = label ? label->Font() : nullptr;
    usingReplacementFont = false;
    RegisterToLanguageChanges();
}

void LocalizedLabelController::Deinitialize() {
    UnregisterFromLanguageChanges();
    StopWaitingForCoreStart();
}

void LocalizedLabelController::WaitForCoreStart() {
    // Several updates can fail while the core starts; the handler is still added once.
    if (waitingForCoreStart) return;
    Core::InitializationSucceeded().Add(
        ::Engine::Event<>::Handler(this, &LocalizedLabelController::OnCoreStarted));
    waitingForCoreStart = true;
}

void LocalizedLabelController::StopWaitingForCoreStart() {
    if (!waitingForCoreStart) return;
    Core::InitializationSucceeded().Remove(
        ::Engine::Event<>::Handler(this, &LocalizedLabelController::OnCoreStarted));
    waitingForCoreStart = false;
}

void LocalizedLabelController::OnCoreStarted() {
    // Unsubscribing first makes this a single call per wait, and clears the flag so that the
    // update can wait again if the kernel is still not ready.
    StopWaitingForCoreStart();
    UpdateIfDirty();
}

void LocalizedLabelController::RegisterToLanguageChanges() {
    // The flag is set by OnRegisteredToLanguageChanges, not here. Without a service it stays
    // false, and the next update tries again.
    if (registeredInLocalizationService) return;
    if (ILocalizationService* service = Service()) service->RegisterILanguageChangeObserver(this);
}

void LocalizedLabelController::UnregisterFromLanguageChanges() {
    if (!registeredInLocalizationService) return;
    if (ILocalizationService* service = Service()) {
        service->UnregisterILanguageChangeObserver(this);
    }
    // The service may be gone already: nobody will call this observer any more.
    registeredInLocalizationService = false;
}

void LocalizedLabelController::OnRegisteredToLanguageChanges() {
    registeredInLocalizationService = true;
}

void LocalizedLabelController::OnUnregisteredFromLanguageChanges() {
    registeredInLocalizationService = false;
}

// Both overloads ignore their argument, because the update asks the service for the active
// language itself.
void LocalizedLabelController::OnLanguageChanged(const ILanguage*) {
    MarkDirty();
}

void LocalizedLabelController::OnLanguageChanged(std::string_view) {
    MarkDirty();
}

void LocalizedLabelController::MarkDirty() {
    // The flag stays set if the update has to give up, for an inactive label or a missing font for
    // example, so the change is not lost.
    isDirty = true;
    UpdateIfDirty();
}

// A null font suspends updates: the label keeps what it shows and stays dirty until a font is set.
void LocalizedLabelController::SetInitialFont(std::shared_ptr<::Engine::Font> font) {
    initialFont = std::move(font);
    MarkDirty();
}

void LocalizedLabelController::SetUseLanguageFontForNonLocalized(bool value) {
    if (useLanguageFontForNonLocalized == value) return;
    useLanguageFontForNonLocalized = value;
    MarkDirty();
}

// Earlier parameters stay in place and are applied to the new key. Use ReplaceParameters to drop
// them.
void LocalizedLabelController::SetText(std::string key) {
    useNonLocalizedTextInput = false;
    localizedStringKey = std::move(key);
    MarkDirty();
}

void LocalizedLabelController::SetText(std::string key, const std::vector<std::string>& newParameters) {
    useNonLocalizedTextInput = false;
    localizedStringKey = std::move(key);
    // SetParameters marks the label dirty, so the new key and its parameters appear in one update.
    SetParameters(newParameters);
}

void LocalizedLabelController::SetNonLocalizedText(std::string value) {
    useNonLocalizedTextInput = true;
    nonLocalizedText = std::move(value);
    MarkDirty();
}

void LocalizedLabelController::SetNonLocalizedText(std::string value,
                                                   const std::vector<std::string>& newParameters) {
    useNonLocalizedTextInput = true;
    nonLocalizedText = std::move(value);
    SetParameters(newParameters);
}

// Overwrites by position and keeps the tail: {"a", "b", "c"} updated with {"x"} becomes {"x", "b",
// "c"}. A longer list extends the stored one.
void LocalizedLabelController::SetParameters(const std::vector<std::string>& newParameters) {
    for (std::size_t i = 0; i < newParameters.size(); ++i) {
        if (i < parameters.size()) {
            parameters[i] = newParameters[i];
        } else {
            parameters.push_back(newParameters[i]);
        }
    }
    MarkDirty();
}

void LocalizedLabelController::SetParameterValue(int index, std::string value) {
    // Zero is a valid index. The return keeps a negative one from becoming a huge unsigned
    // position below, should Throw come back.
    if (index < 0) {
        Exceptions::Throw(ArgumentException("Index has to be greater than 0", "index"));
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at < parameters.size()) {
        parameters[at] = std::move(value);
    } else {
        // Fills a gap with empty strings: setting index 3 in a list of one gives four entries,
        // with 1 and 2 empty.
        parameters.resize(at);
        parameters.push_back(std::move(value));
    }
    MarkDirty();
}

void LocalizedLabelController::ReplaceParameters(std::vector<std::string> newParameters) {
    parameters = std::move(newParameters);
    MarkDirty();
}

std::string LocalizedLabelController::SourceText() const {
    const ::Engine::Object* context = label ? label->Context() : nullptr;
    if (useNonLocalizedTextInput) {
        // Without parameters the text skips the formatter, so braces in it are shown as they
        // stand.
        if (parameters.empty()) return nonLocalizedText;
        try {
            return FormatWith(nonLocalizedText, parameters);
        } catch (const std::exception& error) {
            Log::ErrorFormat(context,
                             "Incorrect parameters count ({0}) in label using translated string key \"{1}\". "
                             "FormatException message: {2}",
                             parameters.size(), localizedStringKey, std::string(error.what()));
            return nonLocalizedText;
        }
    }
    ILocalizationService* service = Service();
    // With no service to translate it, the key itself is shown.
    if (!service) return localizedStringKey;
    if (parameters.empty()) return service->GetString(localizedStringKey);
    try {
        return service->GetStringFormat(localizedStringKey, parameters);
    } catch (const std::exception& error) {
        Log::ErrorFormat(context,
                         "Incorrect parameters count ({0}) in label using translated string key \"{1}\". "
                         "FormatException message: {2}",
                         parameters.size(), localizedStringKey, std::string(error.what()));
        // A pattern that does not match its parameters still shows the translation, with its
        // placeholders unfilled.
        return service->GetString(localizedStringKey);
    }
}

// Needs a non-null label, which UpdateIfDirty has checked. Plain text without the language font
// option, or any text without an active language, has its font checked against the actual
// characters; otherwise the question is whether the initial font supports the language.
void LocalizedLabelController::ChooseFont(const std::string& visualText) {
    ILocalizationService* service = Service();
    const ILanguage* active = service ? service->ActiveLanguage() : nullptr;
    std::shared_ptr<::Engine::Font> choice;
    if ((useNonLocalizedTextInput && !useLanguageFontForNonLocalized) || !active) {
        choice = FontUtility::ValidateText(initialFont, visualText);
    } else {
        // A non-null `active` came from the service, so the service is non-null here as well.
        choice = service->FontSupportsLanguage(initialFont.get(), active) ? initialFont
                                                                          : FontUtility::DefaultFont();
    }
    // Without any default font the designer's font is still the best there is.
    if (!choice) choice = initialFont;
    // Setting the same font again is avoided, and the replacement flag then keeps its value.
    if (choice == label->Font()) return;
    usingReplacementFont = choice != initialFont;
    label->SetFont(std::move(choice));
}

void LocalizedLabelController::UpdateIfDirty() {
    if (!isDirty) return;
    // These exits leave the label dirty, so whoever makes the label active or supplies the font
    // has to trigger another update.
    if (!label || !label->IsActive() || !initialFont) return;
    // Catches up on a registration that Initialize could not make because the service did not
    // exist yet.
    RegisterToLanguageChanges();
    if (!KernelReady()) {
        // Labels made while the framework starts (the templates its window service loads) show their
        // text as soon as it has started, not at their next change.
        WaitForCoreStart();
        return;
    }

    ILocalizationService* service = Service();
    const ILanguage* active = service ? service->ActiveLanguage() : nullptr;
    const std::string culture = active ? active->CultureInfo().Name() : std::string();

    const std::string source = SourceText();
    const std::string cased = Utility::TextUtility::ToCase(source, caseFormat, culture);
    const bool rtl = Utility::TextUtility::IsAnyCharacterRightToLeft(cased);
    // The reordered text serves only to choose the font and request glyphs. Layout below works on
    // the logical order, since lines have to break in reading order.
    const std::string visual = rtl ? ApplyBidiToText(cased) : cased;

    if (!visual.empty()) ChooseFont(visual);
    // Read after ChooseFont, which may have replaced it. Empty text keeps the font the label has.
    const std::shared_ptr<::Engine::Font> font = label->Font();
    const int fontSize = label->FontSize();
    const ::Engine::FontStyle fontStyle = label->FontStyle();
    int spaceWidth = 0;
    if (font) {
        // Has to come before the text is split: MakeWord skips characters the font has no
        // information for, and they would count as zero width.
        if (!font->RequestCharactersInTexture(visual, fontSize, fontStyle)) {
            Log::Error("Could not fetch characters in font. Requested string in next log.", label->Context());
            Log::Error(visual, label->Context());
        }
        ::Engine::CharacterInfo space;
        if (font->GetCharacterInfo(U' ', space, fontSize, fontStyle)) spaceWidth = space.advance;
    }

    const Paragraph structure = GetLogicalTextStructure(cased, spaceWidth);
    const float realLineHeight = GetRealLineHeight(font.get());
    float scale = 1.0f;
    const Paragraph* shown = &structure;
    if (label->Resize() && !cased.empty()) {
        const float resize = GetResizeScale(structure, spaceWidth, realLineHeight);
        // Text is only ever shrunk. At a scale of 1 or more it keeps its size and its original
        // line breaks.
        if (resize < 1.0f) {
            scale = WrapText(structure, resize, spaceWidth, realLineHeight, shownParagraph);
            shown = &shownParagraph;
        }
    }
    // The preferred size belongs to the paragraph shown, wrapped or not, but at scale 1: the
    // shrink factor is not included.
    const Bounds bounds =
        CalculateBounds(font.get(), *shown, label->LineSpacing(), fontSize, 1.0f, spaceWidth, realLineHeight);
    preferredWidth = bounds.calculatedWidth;
    preferredHeight = bounds.calculatedHeight;

    text = BuildText(*shown);
    // Reordering waits until the line breaks are in place; breaking text already in visual order
    // would put the wrong words on the first line.
    if (rtl) text = ApplyBidiToText(text);

    label->ApplyScale(scale);
    label->SetText(text);
    label->Updated();
    // Cleared last, so an exception thrown on the way leaves the label dirty.
    isDirty = false;
}

// Measures a cleaned copy but stores the raw string: "<b>Hi</b>" gets the width of "Hi" when the
// label supports rich text, and is later written out with its tags. A piece of white space alone
// keeps zero width.
LocalizedLabelController::Word LocalizedLabelController::MakeWord(std::string raw, bool appendSpace) const {
    Word word;
    word.appendSpace = appendSpace;
    word.isNonWhitespace = IsWord(raw);
    if (word.isNonWhitespace && label) {
        std::string measured = label->SupportRichText() ? RemoveRichTextTags(raw) : raw;
        // The width is taken from the reordered form, because those are the characters that get
        // drawn.
        if (Utility::TextUtility::IsAnyCharacterRightToLeft(measured)) measured = ApplyBidiToText(measured);
        if (const std::shared_ptr<::Engine::Font> font = label->Font()) {
            const int size = label->FontSize();
            const ::Engine::FontStyle style = label->FontStyle();
            ::Engine::CharacterInfo info;
            std::size_t pos = 0;
            while (pos < measured.size()) {
                const char32_t c = NextCodePoint(measured, pos);
                // A character unknown to the font adds neither width nor height.
                if (!font->GetCharacterInfo(c, info, size, style)) continue;
                word.advance += info.advance;
                word.maxHeight = std::max(word.maxHeight, info.glyphHeight);
            }
        }
    }
    word.rawLogicalString = std::move(raw);
    return word;
}

// Cuts the text into lines, then into measured words, with a NewLine marker between lines. The
// counts and the longest lengths gathered here steer the search in WrapText.
LocalizedLabelController::Paragraph LocalizedLabelController::GetLogicalTextStructure(std::string_view source,
                                                                                      int spaceWidth) const {
    Paragraph paragraph;
    // The pieces between line separators, empty ones included.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < source.size();) {
        std::size_t separator = 0;
        // The first match in list order wins, so a separator that begins with another one has to
        // stand before it.
        for (const std::string& split : linesSplitStrings) {
            if (source.compare(i, split.size(), split) == 0) {
                separator = split.size();
                break;
            }
        }
        if (separator == 0) {
            ++i;
            continue;
        }
        pieces.push_back(source.substr(start, i - start));
        i += separator;
        start = i;
    }
    pieces.push_back(source.substr(start));
    // Separators plus one: with "\n" as a separator, "a\n\nb" has three lines, and an empty source
    // has one.
    paragraph.lines = static_cast<int>(pieces.size());

    const auto isIn = [](const std::vector<char32_t>& set, char32_t c) {
        return std::find(set.begin(), set.end(), c) != set.end();
    };
    bool anyWord = false;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (p > 0) paragraph.words.push_back(Word::NewLine);
        const std::string_view piece = pieces[p];
        int pieceAdvance = 0;
        int pieceWords = 0;
        const auto add = [&](std::string_view raw, bool appendSpace) {
            auto word = std::make_shared<Word>(MakeWord(std::string(raw), appendSpace));
            pieceAdvance += word->advance;
            ++pieceWords;
            paragraph.longestWordLength =
                anyWord ? std::max(paragraph.longestWordLength, word->advance) : word->advance;
            anyWord = true;
            paragraph.words.push_back(std::move(word));
        };
        std::size_t wordStart = 0;
        for (std::size_t pos = 0; pos < piece.size();) {
            const std::size_t at = pos;
            const char32_t c = NextCodePoint(piece, pos);
            if (isIn(inclusiveWordSplitChars, c)) {
                // The split character stays at the end of its word and no space follows. If '-' is
                // in this set, "well-known" becomes "well-" and "known", which join again without
                // a gap.
                add(piece.substr(wordStart, pos - wordStart), false);
                wordStart = pos;
            } else if (isIn(exclusiveWordSplitChars, c)) {
                // The split character is dropped, and the appendSpace flag stands in for it. A run
                // of them yields no empty words, so repeated spaces collapse into one.
                if (at > wordStart) add(piece.substr(wordStart, at - wordStart), true);
                wordStart = pos;
            } else if (pos >= piece.size()) {
                // The last word has no split character after it, so the end of the piece closes
                // it.
                add(piece.substr(wordStart), true);
            }
        }
        // Words of 30 and 40 with a space of 5 give 75. An empty piece gives a negative length,
        // which the maximum below ignores.
        const int length = pieceAdvance + spaceWidth * (pieceWords - 1);
        paragraph.longestLineLength = std::max(paragraph.longestLineLength, length);
    }
    return paragraph;
}

// A font with a line height of 20 gives 23 if its configured offset is 3, and 21 if the section,
// or an entry with the font's name, is missing. The first entry with a matching name counts.
float LocalizedLabelController::GetRealLineHeight(const ::Engine::Font* font) {
    if (!font) return 0.0f;
    const auto lineHeight = static_cast<float>(font->lineHeight());
    Config::Config& config = CoreSeam::GetConfig();
    if (!config.GetPropertyTree(LocalizationConfigNode::ConfigKey)) return lineHeight + 1.0f;
    std::shared_ptr<LocalizationConfigNode> node;
    try {
        node = config.GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey);
    } catch (const std::exception&) {
        node = nullptr; // a broken section reads as no section
    }
    if (!node) return lineHeight + 1.0f;
    for (const FontConfiguration& configuration : node->fontsConfiguration) {
        if (configuration.fontName == font->name()) return lineHeight + configuration.lineHeightOffset;
    }
    return lineHeight + 1.0f;
}

LocalizedLabelController::Bounds
LocalizedLabelController::CalculateBounds(const ::Engine::Font* font, const Paragraph& paragraph,
                                          float lineSpacing, int fontSize, float characterSize,
                                          int spaceWidth, float realFontLineHeight) const {
    Bounds bounds;
    // A native size of zero would be a divisor below. The empty bounds returned instead set no
    // limit in GetResizeScale.
    if (!label || !font || font->fontSize() <= 0) return bounds;
    int widest = 0;
    int line = 0;
    for (const auto& word : paragraph.words) {
        if (word->isNewLine) {
            line = 0;
            continue;
        }
        if (!word->isNonWhitespace) continue;
        // The space belongs between words, so the first one on a line gets none.
        if (line > 0) line += spaceWidth;
        line += word->advance;
        widest = std::max(widest, line);
    }
    const float pixelScale = label->FontPixelScale() * characterSize;
    const float nativeSize = static_cast<float>(font->fontSize());
    const float lines = static_cast<float>(paragraph.lines);
    // Advances of a dynamic font were measured at the requested size, so only the height needs
    // converting. A real line height of 21 at native size 16, shown at 32 in two lines with the
    // other factors at 1, gives 21 / 16 * 32 * 2 = 84.
    if (font->dynamic()) {
        bounds.calculatedWidth = pixelScale * static_cast<float>(widest);
        bounds.calculatedHeight = pixelScale *
                                  (realFontLineHeight / nativeSize * static_cast<float>(fontSize)) * lines *
                                  lineSpacing;
    } else {
        // Here the advances are in native size too, so one factor scales both dimensions: 2 for
        // native size 16 shown at 32. The height uses the font's own line height, without the
        // configured offset.
        const float k = static_cast<float>(fontSize) / nativeSize;
        bounds.calculatedWidth = pixelScale * k * static_cast<float>(widest);
        bounds.calculatedHeight =
            pixelScale * k * static_cast<float>(font->lineHeight()) * lines * lineSpacing;
    }
    return bounds;
}

float LocalizedLabelController::GetResizeScale(const Paragraph& paragraph, int spaceWidth,
                                               float realFontLineHeight) const {
    if (paragraph.lines == 0 || !label) return 0.0f;
    const std::shared_ptr<::Engine::Font> font = label->Font();
    const Bounds bounds = CalculateBounds(font.get(), paragraph, label->LineSpacing(), label->FontSize(),
                                          1.0f, spaceWidth, realFontLineHeight);
    // A dimension the text does not take up sets no limit.
    float scale = 1.0f;
    // The tighter dimension decides: text of 200 by 50 in a space of 100 by 40 gives min(0.8, 0.5)
    // = 0.5. Starting from 1 keeps the result from enlarging the text.
    if (bounds.calculatedHeight > 0.0f)
        scale = std::min(scale, label->MaximumHeight() / bounds.calculatedHeight);
    if (bounds.calculatedWidth > 0.0f)
        scale = std::min(scale, label->MaximumWidth() / bounds.calculatedWidth);
    return scale;
}

// Looks for line breaks that let the text be shown larger than by shrinking alone. It tries ever
// narrower target widths, keeps the layout with the highest scale, and returns that scale with the
// layout in `wrappedText`.
float LocalizedLabelController::WrapText(const Paragraph& originalText, float initScale, int spaceWidth,
                                         float realFontLineHeight, Paragraph& wrappedText) {
    if (wrapMode == WrapMode::NotAllowed) {
        wrappedText = originalText;
        return initScale;
    }
    float scale = GetResizeScale(originalText, spaceWidth, realFontLineHeight);
    if (scale >= 1.0f) {
        wrappedText = originalText;
        return 1.0f;
    }
    // The extra room is for line breaks added by wrapping, to spare most tries a reallocation.
    const std::size_t capacity = originalText.words.size() + 10;
    for (Paragraph& buffer : wrapBuffers)
        buffer.words.reserve(capacity);
    // Two buffers take turns: this one is written by the next try while the other can hold the
    // best layout. They swap only after an improvement, so a failed try never overwrites the best.
    int current = 0;
    const Paragraph* best = &originalText;

    int target = originalText.longestLineLength - kWrapStep;
    const int shortest = originalText.longestWordLength + kWrapStep;
    // The longest word already takes up nearly the whole line, so narrowing has nothing to gain.
    if (target <= shortest) {
        wrappedText = originalText;
        return scale;
    }
    // The scale can drop for a while before a narrower width pays off. A longest word of 60 allows
    // 60 / 6 + 1 = 11 worse tries since the last improvement; the twelfth ends the search.
    const int allowedFailures = originalText.longestWordLength / kWrapStep + 1;
    int failures = 0;
    do {
        Paragraph& candidate = wrapBuffers[current];
        GetWrappedText(originalText, target, candidate, spaceWidth);
        // A limit of zero or less means no limit. Narrower targets do not bring the line count
        // down again, so the search stops instead of skipping this try.
        if (maxWrapLines > 0 && candidate.lines > maxWrapLines) break;
        const float candidateScale = GetResizeScale(candidate, spaceWidth, realFontLineHeight);
        // Jumps over widths that would give the same breaks: if target 100 yields a longest line
        // of 88, the next try is 82.
        target = std::min(target, candidate.longestLineLength);
        if (candidateScale < scale) {
            if (++failures > allowedFailures) break;
        } else if (candidateScale - scale >= kScaleEpsilon) {
            best = &candidate;
            scale = candidateScale;
            failures = 0;
            current = 1 - current;
            // The text fits at full size, and no narrower layout can beat that.
            if (candidateScale >= 1.0f) {
                scale = 1.0f;
                break;
            }
        }
        target -= kWrapStep;
    } while (target > shortest);
    // Copied only now, since `best` may point into a buffer that the search was still using.
    wrappedText = *best;
    return scale;
}

// Fills each line greedily and keeps the original breaks. Words of 30, 40 and 20 with spaces of 5
// and a target of 80 give a first line of 75; the third word would end at 100, so it starts a
// second line.
void LocalizedLabelController::GetWrappedText(const Paragraph& textToWrap, int targetLineLength,
                                              Paragraph& wrappedText, int spaceWidth) {
    // The buffer still holds an earlier try, so each of its fields is set anew.
    wrappedText.words.clear();
    wrappedText.longestLineLength = 0;
    wrappedText.longestWordLength = textToWrap.longestWordLength;
    wrappedText.lines = textToWrap.words.empty() ? 0 : 1;
    int lineLength = 0;
    int pendingSpace = 0;
    for (const auto& word : textToWrap.words) {
        if (word->isNewLine) {
            wrappedText.words.push_back(word);
            wrappedText.longestLineLength = std::max(wrappedText.longestLineLength, lineLength);
            ++wrappedText.lines;
            lineLength = 0;
            pendingSpace = 0;
            continue;
        }
        if (!word->isNonWhitespace) continue;
        int wordStart = lineLength + pendingSpace;
        // A word wider than the target on a line of its own stays there: no empty line before it.
        const bool lineHasWord = !wrappedText.words.empty() && !wrappedText.words.back()->isNewLine;
        if (lineHasWord && wordStart + word->advance > targetLineLength) {
            wrappedText.words.push_back(Word::NewLine);
            ++wrappedText.lines;
            wrappedText.longestLineLength = std::max(wrappedText.longestLineLength, lineLength);
            wordStart = 0;
        }
        wrappedText.words.push_back(word);
        lineLength = wordStart + word->advance;
        // The space is held back until another word lands on the same line, so a line's length
        // never includes a trailing one.
        pendingSpace = word->appendSpace ? spaceWidth : 0;
    }
    // The last line has no break after it that would have recorded its length.
    wrappedText.longestLineLength = std::max(wrappedText.longestLineLength, lineLength);
}

std::string LocalizedLabelController::BuildText(const Paragraph& paragraph) {
    std::string out;
    // The first character of the first word decides for the whole paragraph. A paragraph that
    // opens with a line break counts as left to right, as the marker's string is empty.
    const bool rightToLeft =
        !paragraph.words.empty() && StartsWithRightToLeft(paragraph.words.front()->rawLogicalString);
    const Word* previous = nullptr;
    for (const auto& word : paragraph.words) {
        if (word->isNewLine) {
            out += '\n';
            // Repeats the direction at each new line, so that one starting with a digit or a sign
            // does not fall back to left to right.
            if (rightToLeft) out += kRightToLeftMark;
            previous = nullptr;
            continue;
        }
        // Written only before a following word on the same line, so no line starts or ends with an
        // added space.
        if (previous && previous->appendSpace) out += ' ';
        out += word->rawLogicalString;
        previous = word.get();
    }
    return out;
}

std::string LocalizedLabelController::ApplyBidiToText(std::string_view source) {
    // The service's reorderer has the configured shaping tables; without a service the engine's.
    if (ILocalizationService* service = Service()) return service->ApplyBiDi(source);
    if (Utility::TextUtility::IsCharacterRAndAlCat(source, 0)) {
        std::string marked(kRightToLeftMark);
        marked += source;
        return ::Engine::Bidi::LogicalToVisual(marked);
    }
    return ::Engine::Bidi::LogicalToVisual(source);
}

// An empty string is no word. A broken byte sequence reads as U+FFFD, which is not white space, so
// it does make one.
bool LocalizedLabelController::IsWord(std::string_view str) {
    std::size_t pos = 0;
    while (pos < str.size()) {
        if (!IsWhiteSpace(NextCodePoint(str, pos))) return true;
    }
    return false;
}

ENGINE_REFLECT_ENUM(LocalizedLabelController::WrapMode,
                    "Vantrel.Localization.Internal.LocalizedLabelController.WrapMode", VALUE(NotAllowed),
                    VALUE(Allowed));
// Input and settings are serialized; the font, the dirty flag and the measured sizes are not, as
// Initialize and UpdateIfDirty set them at run time.
ENGINE_REFLECT(LocalizedLabelController, "Vantrel.Localization.Internal.LocalizedLabelController",
               SERIALIZED_FIELD(wrapMode), SERIALIZED_FIELD(useNonLocalizedTextInput),
               SERIALIZED_FIELD(nonLocalizedText), SERIALIZED_FIELD(useLanguageFontForNonLocalized),
               SERIALIZED_FIELD(localizedStringKey), SERIALIZED_FIELD(parameters),
               SERIALIZED_FIELD(maxWrapLines), SERIALIZED_FIELD(caseFormat));

} // namespace Vantrel::Localization::Internal
