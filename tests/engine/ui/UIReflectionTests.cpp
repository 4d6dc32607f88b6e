// UI components are reflected: made by type name, read from scene files with their settings (sprites,
// fonts and materials as resource references, other objects by reference) and copied by Instantiate.
#include "engine/ui/UITestSupport.h"

#include "engine/core/SceneFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"

#include <filesystem>
#include <system_error>

namespace Engine::Testing {
namespace {

// The parameter is the registered type name, the same text that scene files give as a component's
// type.
class UIComponentTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(UIComponentTypes, AreMadeByNameAsComponents) {
    TestWorld world;
    // Goes around in a circle: from the name to the type, from the type to a new object, and from
    // the object's class back to the type. A name registered with the wrong class, or a class
    // registered twice, breaks the circle at the end.
    const TypeInfo* type = TypeRegistry::Instance().Find(GetParam());
    ASSERT_NE(type, nullptr) << GetParam();
    std::unique_ptr<Component> component = type->CreateAs<Component>();
    ASSERT_NE(component, nullptr);
    // Component is polymorphic, so typeid of the dereferenced pointer gives the class that was
    // really made and not Component.
    EXPECT_EQ(TypeRegistry::Instance().Get(typeid(*component)), type);
}

// A component is covered by adding its registered name to this list.
INSTANTIATE_TEST_SUITE_P(
    , UIComponentTypes,
    ::testing::Values("Engine.RectTransform", "Engine.Canvas", "Engine.CanvasScaler", "Engine.CanvasGroup",
                      "Engine.CanvasRenderer", "Engine.Image", "Engine.RawImage", "Engine.Text", "Engine.Mask",
                      "Engine.RectMask2D", "Engine.LayoutElement", "Engine.HorizontalLayoutGroup",
                      "Engine.VerticalLayoutGroup", "Engine.GridLayoutGroup", "Engine.ContentSizeFitter",
                      "Engine.GraphicRaycaster", "Engine.EventSystem", "Engine.StandaloneInputModule",
                      "Engine.Button", "Engine.Scrollbar", "Engine.ScrollRect", "Engine.Dropdown", "Engine.Shadow",
                      "Engine.Outline", "Engine.ShineEffect", "Engine.GrayscaleEffect"));

// Content in a temporary folder: the default font as fonts/Sans.
class UIScenes : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("ui-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "fonts");
        std::error_code error;
        // The overload with an error code does not throw, so a missing font file fails the
        // assertion with the system's message. Overwriting allows for a folder left behind by an
        // earlier run.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root / "fonts" / "Sans.ttf",
                                   std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
        // Set last, when the folder already holds the font.
        Resources::SetContentRoot(root);
    }
    void TearDown() override {
        // The content root is taken back before the folder is deleted, so that Resources does not
        // point at a place that is gone.
        Resources::SetContentRoot({});
        std::filesystem::remove_all(root);
        UITest::TearDown();
    }
    std::filesystem::path root;
};

TEST_F(UIScenes, ACanvasWithAnImageAndALabelReadsFromASceneFile) {
    // Fields are keyed by member name, underscore included, and enum values are written by name,
    // so renaming either breaks existing scene files. A resource is given as a path below the
    // content root without its extension, and another object by the id it has in the same file.
    const auto document = nlohmann::json::parse(R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [
         {"type": "Engine.Canvas", "fields": {"_renderMode": "ScreenSpaceOverlay", "_sortingOrder": 4}},
         {"type": "Engine.GraphicRaycaster"}],
       "children": [
         {"id": 2, "name": "Bar", "components": [
            {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 0},
                                                        "_pivot": {"x": 0.5, "y": 0}, "_sizeDelta": {"x": -20, "y": 30}}},
            {"type": "Engine.Image", "fields": {"_color": {"r": 1, "g": 0, "b": 0, "a": 1}, "_type": "Filled",
                                                "_fillMethod": "Horizontal", "_fillAmount": 0.5}},
            {"type": "Engine.Button", "fields": {"_targetGraphic": {"ref": 2},
                                                 "_colors": {"normalColor": {"r": 1, "g": 1, "b": 0, "a": 1}}}}],
          "children": [
            {"id": 3, "name": "Label", "components": [
               {"type": "Engine.RectTransform", "fields": {"_sizeDelta": {"x": 100, "y": 30}}},
               {"type": "Engine.Text", "fields": {"_text": "Go", "_font": {"resource": "fonts/Sans"},
                                                  "_fontSize": 18, "_alignment": "MiddleCenter"}}]}]}]}]})");
    std::string error;
    // Reading reports problems through the result and the error text, which is printed when the
    // assertion fails.
    ASSERT_TRUE(SceneFile::ReadScene(document, world->activeScene(), error)) << error;
    // The step gives the canvas and layout a frame, which the width and the text checks below
    // depend on.
    Step();
    auto* canvas = FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 4);
    auto* image = FindObjectOfType<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // The anchors stretch the bar over the whole width of the canvas, where a size delta is a
    // difference and not a size: -20 makes it 20 narrower than the screen.
    EXPECT_NEAR(image->rectTransform()->rect().width, screenWidth - 20.0f, 1e-3f);
    auto* button = FindObjectOfType<Button>();
    ASSERT_NE(button, nullptr);
    // The file names object 2, not a component. Reading has to find the graphic on that object,
    // which is the image beside the button.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(button->colors().normalColor, Color(1, 1, 0, 1));
    auto* text = FindObjectOfType<Text>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->font(), nullptr);
    // The path fonts/Sans led to the file Sans.ttf, and the font is named after the file.
    EXPECT_EQ(text->font()->name(), "Sans");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    // Read fields reach the drawn geometry: the label laid its two letters out.
    EXPECT_EQ(text->cachedTextGenerator().characterCount(), 3);
}

TEST_F(UIScenes, InstantiateCopiesAControlWithItsSettings) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Button", canvas->transform(), {40, 20}, Color::blue());
    Button* button = image->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    // The other members of the colour block keep their defaults, so the copy is recognised by this
    // one value.
    colors.fadeDuration = 0.5f;
    button->SetColors(colors);
    image->rectTransform()->SetPivot({0, 1});
    GameObject* copy = Instantiate(image->gameObject(), canvas->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->color(), Color::blue());
    EXPECT_FLOAT_EQ(copy->GetComponent<Button>()->colors().fadeDuration, 0.5f);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->pivot(), (Vector2{0, 1}));
    // References inside the copied object have to lead to the copy's own components. A button that
    // still pointed at the original image would colour the wrong control.
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), copy->GetComponent<Image>());
}

TEST_F(UIScenes, ACopyOfATemplateThatNeverShowedPutsItsElementsAtTheirAnchors) {
    Canvas* canvas = MakeCanvas();
    // An inactive card whose child sits at a quarter of its width; nothing has looked at either yet.
    const auto node = nlohmann::json::parse(R"({"id": 1, "name": "Card", "active": false, "components": [
         {"type": "Engine.RectTransform", "fields": {"_sizeDelta": {"x": 200, "y": 40}}}],
       "children": [
         {"id": 2, "name": "Icon", "components": [
            {"type": "Engine.RectTransform", "fields": {"_anchorMin": {"x": 0.25, "y": 0.5},
                                                        "_anchorMax": {"x": 0.25, "y": 0.5},
                                                        "_sizeDelta": {"x": 20, "y": 20}}}]}]})");
    std::string error;
    // The card is read as inactive and goes straight into Instantiate without a step, so no layout
    // has run that could have put the icon in place.
    GameObject* card = SceneFile::ReadObject(node, canvas->transform(), world->activeScene(), error);
    ASSERT_NE(card, nullptr) << error;
    GameObject* copy = Instantiate(card, canvas->transform(), false);
    ASSERT_NE(copy, nullptr);
    // The copy is activated and moved in the same frame, before its first layout. Moving the card
    // must not be mistaken for an offset of the icon inside it.
    copy->SetActive(true);
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({30, 0});
    Step();
    auto* icon = copy->transform()->Find("Icon")->GetComponent<RectTransform>();
    // The file gives the icon no offset from its anchor, so it has to be zero still, whatever
    // happened to the card.
    EXPECT_EQ(icon->anchoredPosition(), (Vector2{0, 0}));
    // The card is 200 wide with its pivot in the middle, so it runs from -100 to 100, and a
    // quarter of the way along is -100 + 0.25 * 200 = -50.
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, -50.0f) << "a quarter of the way along the card";
}

} // namespace
} // namespace Engine::Testing
