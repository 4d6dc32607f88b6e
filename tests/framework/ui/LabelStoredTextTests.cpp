// Labels loaded from a template: what they show from their first frame, which text the engine's own text
// setter gives a label, and labels made before the framework has started.
#include "LabelTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/initialization/CoreInitializer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Vantrel::UI::Testing {
namespace {

// A template of one label with the packaged Latin font and the given stored fields.
Engine::Prefab LabelTemplate(nlohmann::json fields) {
    fields["_font"] = {{"resource", "fonts/DejaVuSans"}};
    fields["defaultFontSize"] = 20;
    nlohmann::json root{{"name", "Stored"},
                        {"components",
                         {{{"type", "Engine.RectTransform"}, {"fields", {{"_sizeDelta", {{"x", 300}, {"y", 40}}}}}},
                          {{"type", "Vantrel.UI.Label"}, {"fields", std::move(fields)}}}}};
    return Engine::Prefab("UI/TestStoredLabel", std::move(root));
}

struct StoredCase {
    const char* name;
    const char* fields; // the label's stored fields as JSON
    const char* shown;
    bool literal;
};

class StoredLabel : public LabelTest, public ::testing::WithParamInterface<StoredCase> {
protected:
    Label* Load(const nlohmann::json& fields) {
        Engine::GameObject* loaded = Engine::Instantiate(LabelTemplate(fields), canvas->transform());
        return loaded ? loaded->GetComponent<Label>() : nullptr;
    }
};

TEST_P(StoredLabel, ShowsItsStoredTextFromItsFirstFrame) {
    localization->Translate("English", "menu_play", "Play");
    Label* label = Load(nlohmann::json::parse(GetParam().fields));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->font(), nullptr);
    EXPECT_EQ(label->text(), GetParam().shown) << "before any frame";
    Step();
    EXPECT_EQ(label->text(), GetParam().shown);
    EXPECT_EQ(label->UseNonLocalizedTextInput(), GetParam().literal);
    // It stays what it was stored as: a language change leaves literal text alone and translates a key.
    localization->Translate("Japanese", "menu_play", "\u30D7\u30EC\u30A4");
    localization->SetActiveLanguage("Japanese");
    if (GetParam().literal) EXPECT_EQ(label->text(), GetParam().shown);
    else EXPECT_EQ(label->text(), "\u30D7\u30EC\u30A4");
}

INSTANTIATE_TEST_SUITE_P(
    , StoredLabel,
    ::testing::Values(
        StoredCase{"TheEngineTextOnly", R"({"_text": "Hello"})", "Hello", true},
        StoredCase{"AKey", R"({"_text": "placeholder", "labelController": {"localizedStringKey": "menu_play"}})",
                   "Play", false},
        StoredCase{"LiteralText",
                   R"({"_text": "placeholder",
                       "labelController": {"useNonLocalizedTextInput": true, "nonLocalizedText": "Literal"}})",
                   "Literal", true},
        StoredCase{"ACasedEngineText", R"({"_text": "hello", "labelController": {"caseFormat": 1}})",
                   "HELLO", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LabelTest, TheEngineTextSetterGivesLiteralTextAndTheLabelSetterAKey) {
    localization->Translate("English", "menu_play", "Play");
    Label* label = MakeLabel(300, 40);
    label->SetText("menu_play");
    EXPECT_EQ(label->text(), "Play");
    Engine::Text& engineText = *label;
    engineText.SetText("menu_play");
    EXPECT_EQ(label->text(), "menu_play");
    EXPECT_TRUE(label->UseNonLocalizedTextInput());
    // Still laid out by the label: a literal set through the engine text shrinks to the rectangle too.
    engineText.SetText("a literal text far too long to fit into the narrow rectangle of this label");
    EXPECT_LT(label->fontSize(), 20);
    label->SetText("menu_play");
    EXPECT_EQ(label->text(), "Play");
    EXPECT_FALSE(label->UseNonLocalizedTextInput());
}

// The framework stopped while the label is made, started afterwards with its engine host only, and
// stopped again at the end, as the window tests leave it. Labels see the process-wide Core here.
class LabelBeforeTheFrameworkStarts : public StoredLabel {
protected:
    void SetUp() override {
        StoredLabel::SetUp();
        wasLinked = CoreSeam::IsLinkedToCore();
        CoreSeam::SetLinkedToCore(true);
        Vantrel::Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter([](const Engine::TypeInfo& type) {
            return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
                   type.FullName().starts_with("Vantrel.Engine.EngineHostService");
        });
    }
    void TearDown() override {
        {
            Vantrel::Testing::LogCapture quiet;
            Core::ShutDown(true);
            Core::CoreInitializer().SetServiceTypeFilter({});
            // The shutdown cancels the ad units' selections; their coroutines end on the next frame.
            Step(2);
        }
        StoredLabel::TearDown();
        CoreSeam::SetLinkedToCore(wasLinked);
    }

    bool wasLinked = false;
};

TEST_F(LabelBeforeTheFrameworkStarts, ShowsItsTranslationOnceTheFrameworkHasStarted) {
    localization->Translate("English", "menu_play", "Play");
    Label* label = Load({{"_text", "placeholder"}, {"labelController", {{"localizedStringKey", "menu_play"}}}});
    ASSERT_NE(label, nullptr);
    Step();
    EXPECT_EQ(label->text(), "placeholder") << "labels wait for the framework";
    {
        Vantrel::Testing::LogCapture quiet;
        Core::Initialize();
    }
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_EQ(label->text(), "Play");
}

TEST_F(LabelBeforeTheFrameworkStarts, ALabelDestroyedBeforeTheStartIsNotRefreshed) {
    Label* label = Load({{"_text", "placeholder"}, {"labelController", {{"localizedStringKey", "menu_play"}}}});
    ASSERT_NE(label, nullptr);
    Engine::Object::DestroyImmediate(label->gameObject());
    Vantrel::Testing::LogCapture quiet;
    Core::Initialize(); // would touch the destroyed label if it still waited for the start
    EXPECT_TRUE(Core::IsInitialized());
}

} // namespace
} // namespace Vantrel::UI::Testing
