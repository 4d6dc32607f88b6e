/*
 * Puts real Label objects in a stepped world, served by an in-memory translation service. SetUp
 * builds the world, then the service, then the canvas; MakeLabel hangs labels under that canvas,
 * and registered labels are told when SetActiveLanguage switches the language. Tests fill the
 * tables through Translate, and TryGetString reads them at the moment it is asked. TearDown
 * removes the labels before the service, because the service holds plain pointers to its
 * observers. Fonts come from a cache that lasts for the whole process, so tests can compare them
 * by pointer.
 */
#pragma once
// Label scenes: a world stepped frame by frame (the kernel reaches only what the tests set), a canvas, real
// fonts from the system's font packages, and a small localization service with a few languages and tables
// that tells its observers when the language changes.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/render/Screen.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/LocalizationServiceStub.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/services/ICoreServiceBase.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/localization/FontUtility.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/utility/TextUtility.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/localization/ILanguageChangeObserver.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationService.h"
#include "framework/ui/Label.h"

#include "engine/core/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {

// Repeated calls with one path return the same shared font. Tests depend on this when they compare
// label->font() with LatinFont() or CjkFont().
inline std::shared_ptr<Engine::Font> LoadFont(const char* path) {
    // The font library starts first, so that it outlives the fonts kept here at exit.
    [[maybe_unused]] static const bool libraryFirst = (Engine::Font::GetDefault(), true);
    static std::map<std::string, std::shared_ptr<Engine::Font>> fonts;
    // A new path gets a null entry here first. If loading fails the entry stays null, so the next
    // call tries the file again.
    auto& font = fonts[path];
    if (!font) font = Engine::Font::CreateFromFile(path);
    return font;
}
inline std::shared_ptr<Engine::Font> LatinFont() {
    return LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}
inline std::shared_ptr<Engine::Font> CjkFont() {
    return LoadFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}
inline std::shared_ptr<Engine::Font> ArabicFont() {
    return LoadFont("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf");
}

// Glyph advances of a text at a size, summed.
inline int Advance(Engine::Font& font, std::string_view text, int size) {
    int sum = 0;
    Engine::CharacterInfo info;
    // Works on whole code points, not bytes. A character the font has no information for adds
    // nothing to the sum.
    for (char32_t c : Engine::CodePoints(text))
        if (font.GetCharacterInfo(c, info, size)) sum += info.advance;
    return sum;
}

// Languages with translation tables; a font supports a language when it has every character of its
// translations. Set as the kernel's localization service while it lives.
class StandInLocalization final : public CoreService, public Vantrel::Testing::LocalizationServiceStub {
public:
    using LocalizationServiceStub::ApplyBiDi;
    using LocalizationServiceStub::GetString;
    using LocalizationServiceStub::SetActiveLanguage;
    using LocalizationServiceStub::TryGetString;

    StandInLocalization() {
        AddLanguage("English", "en-US");
        AddLanguage("Arabic", "ar-SA", true);
        AddLanguage("Japanese", "ja-JP");
        // English was added first, so it is the language at the start. The languages are held
        // through unique_ptr, so this address would stay valid even if the vector grew.
        _active = _languages.front().get();
        CoreSeam::SetService<Localization::ILocalizationService>(this);
    }
    // The kernel was given a plain pointer to this object, so it must be cleared before the object
    // goes.
    ~StandInLocalization() override { CoreSeam::SetService<Localization::ILocalizationService>(nullptr); }
    // A copy would not be the object the kernel points to, and its destructor would still clear
    // the kernel's service.
    StandInLocalization(const StandInLocalization&) = delete;
    StandInLocalization& operator=(const StandInLocalization&) = delete;

    // Adds a text or replaces the one stored for the key. No observer is told, so a change here
    // reaches a label only when that label next looks up its key.
    void Translate(const std::string& language, const std::string& key, const std::string& text) {
        _tables[language][key] = text;
    }

    const Localization::ILanguage* ActiveLanguage() const override { return _active; }
    // Matches the full name only: "Arabic" is found, "ar-SA" is not. An unknown name gives null,
    // which SetActiveLanguage ignores.
    const Localization::ILanguage* GetLanguage(std::string_view name) override {
        for (const auto& language : _languages)
            if (language->Name() == name) return language.get();
        return nullptr;
    }
    // A missing key returns false but still fills in the value with the key itself. With only an
    // English "hello" stored and Arabic active, the result is false and "hello".
    bool TryGetString(std::string_view key, std::string& value) override {
        const auto& table = _tables[_active->Name()];
        const auto found = table.find(std::string(key));
        value = found == table.end() ? std::string(key) : found->second;
        return found != table.end();
    }
    void SetActiveLanguage(std::string_view name) override { SetActiveLanguage(GetLanguage(name)); }
    void SetActiveLanguage(const Localization::ILanguage* language) override {
        // Choosing the language that is already active tells nobody, so a test has to switch to a
        // different one to see a refresh.
        if (!language || language == _active) return;
        // Switched before the observers are called, so one that looks up its text during the
        // callback already reads the new table.
        _active = language;
        // The loop walks a copy, because an observer that registers or unregisters during its
        // callback changes _observers and would invalidate the iteration.
        const std::vector<Localization::ILanguageChangeObserver*> observers = _observers;
        for (auto* observer : observers)
            observer->OnLanguageChanged(language);
    }
    // When the first character counts as right-to-left, a right-to-left mark (U+200F) is put in
    // front before the text is reordered for display. Text that starts otherwise is reordered
    // without the mark.
    std::string ApplyBiDi(std::string_view text) override {
        const bool mark = Utility::TextUtility::IsCharacterRAndAlCat(text, 0);
        return Engine::Bidi::LogicalToVisual(mark ? "\u200F" + std::string(text) : std::string(text));
    }
    bool FontSupportsLanguage(const Engine::Font* font, const Localization::ILanguage* language) override {
        if (!font || !language) return false;
        // One missing character in one translation is enough to refuse the font. A language
        // without translations has nothing to check, so it is supported by any font that is not
        // null. Characters from 0x10000 up are skipped, as they do not fit the single char16_t
        // that FontHasCharacter takes.
        for (const auto& [key, text] : _tables[language->Name()])
            for (char32_t c : Engine::CodePoints(text))
                if (c < 0x10000 &&
                    !Localization::FontUtility::FontHasCharacter(font, static_cast<char16_t>(c)))
                    return false;
        return true;
    }
    // Registering the same observer twice keeps one entry, so it hears of a language change once,
    // but it gets the registered callback both times.
    void RegisterILanguageChangeObserver(Localization::ILanguageChangeObserver* observer) override {
        if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
            _observers.push_back(observer);
        observer->OnRegisteredToLanguageChanges();
    }
    void UnregisterILanguageChangeObserver(Localization::ILanguageChangeObserver* observer) override {
        std::erase(_observers, observer);
        observer->OnUnregisteredFromLanguageChanges();
    }
    std::size_t ObserverCount() const { return _observers.size(); }

protected:
    // The constructor and destructor already set and clear the kernel's service, so nothing is
    // left to do here.
    void Initialize() override {}
    void Deinitialize() override {}

private:
    void AddLanguage(std::string name, std::string culture, bool rightToLeft = false) {
        _languages.push_back(std::make_unique<Localization::Language>(name, name, rightToLeft, culture));
    }

    std::vector<std::unique_ptr<Localization::Language>> _languages;
    // Language name, then key, then text. Lookups use operator[], so asking for a language without
    // translations creates an empty table.
    std::map<std::string, std::map<std::string, std::string>> _tables;
    const Localization::ILanguage* _active = nullptr;
    // Not owned. An observer has to unregister before it is destroyed, or the next language change
    // would call a dead object.
    std::vector<Localization::ILanguageChangeObserver*> _observers;
};

class LabelTest : public ::testing::Test {
protected:
    // In place of the stand-in: the real localization service over a framework configuration file and its
    // translation tables, set as the kernel's; null when the file cannot be read or the service does not
    // start. The caller deinitializes it and clears the kernel's service and configuration.
    std::unique_ptr<Localization::LocalizationService> StartPackagedLocalization(const std::filesystem::path& file) {
        localization.reset();
        const std::string document = Engine::Files::ReadText(file).value_or("");
        std::size_t end = 0;
        const std::shared_ptr<PropertyTree> tree =
            Serialization::Json::JsonParser::ParseJsonToPropertyTree(document, 0, end);
        if (!tree) return nullptr;
        // In place before the service is created and initialized, so that it starts with this
        // configuration.
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        auto service = std::make_unique<Localization::LocalizationService>();
        static_cast<ICoreServiceBase&>(*service).Initialize();
        if (!service->IsInitialized()) return nullptr;
        CoreSeam::SetService<Localization::ILocalizationService>(service.get());
        return service;
    }

    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(400, 200);
        Utility::ThreadUtility::SetMainThreadId();
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step();
        // A missing font ends SetUp here with canvas still null. GoogleTest runs TearDown all the
        // same, which is why canvas is checked there.
        ASSERT_NE(LatinFont(), nullptr);
        localization = std::make_unique<StandInLocalization>();
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    }
    void TearDown() override {
        // Labels leave the service's observers when they go.
        if (canvas) Engine::Object::DestroyImmediate(canvas->gameObject());
        localization.reset();
        // The default font is shared by the whole process. Left set, a test that chose CjkFont()
        // would pass it on to the next one.
        Localization::FontUtility::SetDefaultFont(nullptr);
        world.reset();
        Engine::Screen::ResetToDefaults();
    }

    // An active label of the given rectangle, design size and font under the canvas.
    Label* MakeLabel(float width, float height, int defaultSize = 20,
                     std::shared_ptr<Engine::Font> font = LatinFont(), const char* name = "Label") {
        auto* rect = Engine::RectTransform::Create(name, canvas->transform());
        // Kept inactive while it is put together, so the label does not start up before it has its
        // size and font. A label activated without a font logs an error.
        rect->gameObject()->SetActive(false);
        rect->SetSizeDelta({width, height});
        auto* label = rect->gameObject()->AddComponent<Label>();
        // The qualified call runs the Text version instead of Label's own SetFont, so the font is
        // simply in place when the label starts up.
        label->Engine::Text::SetFont(font);
        label->SetDefaultFontSize(defaultSize);
        rect->gameObject()->SetActive(true);
        return label;
    }

    void Step(int frames = 1) { world->Step(frames, Engine::Testing::TestWorld::kFrame); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    std::unique_ptr<StandInLocalization> localization;
    Engine::Canvas* canvas = nullptr;
};

} // namespace Vantrel::UI::Testing
