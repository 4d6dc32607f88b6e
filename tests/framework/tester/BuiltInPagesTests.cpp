// The overlay's own pages: the time scale and frame-rate controls, the module version list and its
// copied text, the scene inspector (scenes, lazy objects, field sliders and switches, method
// buttons), the cleanup actions on real files and preferences, and the custom parameters.
#include "RecordingElementFactory.h"
#include "TesterTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RangeAttribute.h"
#include "engine/core/Reflect.h"
#include "engine/core/ReflectMethods.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/io/Directories.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/TestFolder.h"
#include "framework/kernel/metadata/CoreModuleInfo.h"
#include "framework/tester/foldouts/BasicAppInfoFoldout.h"
#include "framework/tester/foldouts/BasicInspectorFoldout.h"
#include "framework/tester/foldouts/CleanupFoldout.h"
#include "framework/tester/foldouts/CustomParameters.h"
#include "framework/tester/foldouts/ICustomParameter.h"
#include "framework/tester/foldouts/ModuleInfoFoldout.h"
#include "framework/tester/foldouts/TimeFoldout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Vantrel::TesterGUI::Testing {

// A component the inspector shows: a ranged float, a ranged int, a switch, a text and a method.
class InspectedPart final : public Engine::Component {
public:
    // Starts at 6, inside the 5 to 10 range registered below, so the inspector's slider can show
    // the true value before the test moves it to 7.5.
    float speed = 6.0f;
    // The registered range of -5 to 5 crosses zero on purpose: only a negative value tells
    // truncation from rounding down. The test's -2.7 must give -2, where rounding down would give
    // -3.
    int gear = 1;
    bool armed = false;
    std::string label = "front";
    // Counts calls of Boost() and is left out of the reflected fields, so it can only change here
    // through the method button.
    int boosts = 0;
    void Boost() { ++boosts; }
};

// A component offering a tunable number.
class TunedPart final : public Engine::Component, public ICustomParameter {
public:
    float value = 0.0f;
    std::string ParameterName() const override { return "grip"; }
    float Value() const override { return value; }
    // Stores the number as given, without holding it to Range(). This lets a test place 7 outside
    // the 1 to 3 range and see how the page copes.
    void SetValue(float v) override { value = v; }
    Engine::Vector2 Range() const override { return {1.0f, 3.0f}; }
    // Both bases have this accessor, so one override serves them. The qualified name is needed: a
    // plain gameObject() would find this same override and call itself without end.
    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
};

// Only the members listed here are reflected. The two range attributes supply the slider ends that
// the inspector test reads back, while the switch and the text need none.
ENGINE_REFLECT(InspectedPart, "Vantrel.TesterGUI.Testing.InspectedPart",
               FIELD_ATTR(speed, Engine::RangeAttribute(5.0f, 10.0f)), FIELD_ATTR(gear, Engine::RangeAttribute(-5.0f, 5.0f)),
               FIELD(armed), FIELD(label));
ENGINE_REFLECT_METHODS(InspectedPart, METHOD(Boost));
// Names both bases, so the type information ties the component to ICustomParameter as well as to
// Component.
ENGINE_REFLECT_BASES(TunedPart, "Vantrel.TesterGUI.Testing.TunedPart", BASES(Engine::Component, ICustomParameter));

namespace {

using Vantrel::Testing::FakeOverlayService;
using Vantrel::Testing::RecordingElementFactory;

// The first element below `root` of type E whose text matches.
template <class E> E* FindText(VisualElement& root, std::string_view text) {
    // Searches depth first: a child is tested before its own subtree, and that subtree before the
    // next sibling. The result is a borrowed pointer into the tree, or null when nothing matches.
    for (int i = 0; i < root.childCount(); ++i) {
        VisualElement* child = root.ElementAt(i);
        if (auto* e = dynamic_cast<E*>(child)) {
            // Foldouts, buttons and labels are matched by their text, other controls by their
            // label. The choice is made at compile time, so E need not offer the accessor of the
            // branch it does not use.
            if constexpr (std::is_same_v<E, Foldout>) {
                if (e->text() == text) return e;
            } else if constexpr (std::is_same_v<E, Button> || std::is_same_v<E, Label>) {
                if (e->text() == text) return e;
            } else {
                if (e->label() == text) return e;
            }
        }
        // An element that fails the test itself is still searched below, which is how a slider
        // nested in a component's foldout is found from the object's foldout.
        if (E* found = FindText<E>(*child, text)) return found;
    }
    return nullptr;
}

TEST(TimePage, APresetSetsTheScaleWhileTheSliderStopsAtItsEnd) {
    FakeOverlayService overlay;
    // The time scale and frame rate belong to the whole process, so both are saved here and put
    // back in the last lines for the tests that follow.
    const float scaleWas = Engine::Time::timeScale();
    const int rateWas = Engine::Application::targetFrameRate();
    RecordingElementFactory factory;
    TimeFoldout page;
    page.FillContent(factory);
    // The preset of 4 lies beyond the slider's end of 2. The engine gets the full 4 while the
    // slider rests at 2, so the slider must not write its clamped value back.
    ASSERT_TRUE(factory.Press("Time Scale=4"));
    EXPECT_EQ(Engine::Time::timeScale(), 4.0f);
    EXPECT_EQ(page.slider->value(), 2.0f);
    EXPECT_EQ(factory.Rows()[0], "Time scale:") << "a preset does not rewrite the label";
    page.slider->SetValue(0.5f);
    EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(factory.Rows()[0], "Time scale: 0.5");

    // The fraction is dropped, not rounded: 37.8 becomes 37. The slider is then moved to the whole
    // number too, so the control, the row and the engine agree.
    page.slider2->SetValue(37.8f);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 37);
    EXPECT_EQ(page.slider2->value(), 37.0f);
    EXPECT_EQ(factory.Rows()[2], "Target Frame Rate =37");
    EXPECT_EQ(overlay.status(), "Set target frame rate = 37 ");
    Engine::Time::SetTimeScale(scaleWas);
    Engine::Application::SetTargetFrameRate(rateWas);
}

TEST(BasicAppInfoPage, ListsTheIdentityAndLeavesOutAnEmptyInstaller) {
    const std::string installerWas = Engine::Application::installerName();
    Engine::Application::SetInstallerName("");
    RecordingElementFactory without;
    BasicAppInfoFoldout().FillContent(without);
    std::vector<std::string> rows = without.Rows();
    // Ten rows without an installer, eleven with one. The extra row takes index 3, so the company
    // name and the rows after it move down by one.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_TRUE(rows[2].starts_with("Platform: "));
    EXPECT_EQ(rows[3], "Company name: " + Engine::Application::companyName());
    EXPECT_EQ(rows[4], "Product Name = " + Engine::Application::productName() + " (copy)");
    EXPECT_EQ(rows[8], "Persistent Data Path = " + Engine::Directories::PersistentDataPath() + " (copy)");
    EXPECT_EQ(rows[9], "Console log path = " + Engine::Debug::consoleLogPath() + " (copy)");

    Engine::Application::SetInstallerName("com.store.installer");
    RecordingElementFactory with;
    BasicAppInfoFoldout().FillContent(with);
    // Put back before the checks that follow, so a failing ASSERT_EQ below cannot leave the test's
    // installer name behind.
    Engine::Application::SetInstallerName(installerWas);
    rows = with.Rows();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[3], "Installer: com.store.installer");
}

class ModuleVersionsPage : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        // Runs after the base has made the folder. A module list cached by an earlier test would
        // otherwise hide the file this test writes.
        ModuleInfo::CoreModuleInfo::ClearCache();
    }
    void TearDown() override {
        // Cleared again while leaving, so versions read from this temporary folder do not reach
        // later tests. The clipboard is shared in the same way.
        ModuleInfo::CoreModuleInfo::ClearCache();
        Engine::Device::SetClipboard("");
        TestFolder::TearDown();
    }
};

TEST_F(ModuleVersionsPage, ListsEveryModuleAndCopiesTheWholeList) {
    std::filesystem::create_directories(content / "Core");
    // The unnamed stream closes at the end of this statement, so the JSON is complete on disk
    // before the page reads it. The entries cover three version shapes: a stable suffix, no suffix
    // and a beta suffix.
    std::ofstream(content / "Core" / "CoreModuleVersions.json")
        << R"([{"id":"ads","version":"2.0.0/stable","displayName":"Zeta Ads"},
              {"id":"core","version":"1.4","displayName":"Alpha Core"},
              {"id":"net","version":"3.1/beta","displayName":"Mid Net"}])";
    RecordingElementFactory factory;
    ModuleInfo::TesterGUI::ModuleInfoFoldout().FillContent(factory);
    // Rows are ordered by display name, not by id. "2.0.0/stable" shows as "2.0.0 / stable", "1.4"
    // has no suffix and leaves nothing after its slash, and "3.1/beta" shows only 3.1.
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"button Copy versions to clipboard",
                                                        "Alpha Core = core 1.4 /  (copy)", "Mid Net = net 3.1 (copy)",
                                                        "Zeta Ads = ads 2.0.0 / stable (copy)"}));
    Engine::Testing::LogCapture log;
    ASSERT_TRUE(factory.Press("Copy versions to clipboard"));
    // The copied text keeps the order of the rows and ends each line with a newline, the last one
    // included. The version without a suffix keeps the space after its slash.
    EXPECT_EQ(Engine::Device::clipboard(),
              "Core Module Versions:\nAlpha Core : 1.4 / \nMid Net : 3.1\nZeta Ads : 2.0.0 / stable\n");
    const auto lines = log.Logs();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Module versions Copied to clipboard:\n"), lines.end());
}

class InspectorPage : public ::testing::Test {
protected:
    // A new world for each test keeps objects and scenes made by one test out of the lists another
    // test compares exactly.
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }
    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(InspectorPage, OneSceneListsRootsAndEveryLoadedSceneGetsItsSection) {
    auto* car = Engine::GameObject::Create("Car");
    // Once parented, the wheel is no longer a root and gets no row of its own. It shows only as
    // the count in "Car (1)".
    Engine::GameObject::Create("Wheel")->transform()->SetParent(car->transform());
    RecordingElementFactory factory;
    BasicInspectorFoldout().FillContent(factory);
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"foldout Car (1)"}));

    // A second scene changes the layout: the top level now holds one foldout per scene, and the
    // car moves one level down into the first of them.
    Engine::SceneManager::CreateScene("Second");
    RecordingElementFactory again;
    BasicInspectorFoldout().FillContent(again);
    const std::vector<std::string> rows = again.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "foldout Second");
    auto* first = dynamic_cast<Foldout*>(again.Content()->ElementAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(FindText<Foldout>(*first, "Car (1)"), nullptr);
}

TEST_F(InspectorPage, AnObjectFillsOnceOnItsFirstOpeningAndItsControlsWriteTheComponent) {
    auto* car = Engine::GameObject::Create("Car");
    auto* part = car->AddComponent<InspectedPart>();
    Engine::GameObject::Create("Wheel")->transform()->SetParent(car->transform());
    RecordingElementFactory factory;
    BasicInspectorFoldout().FillContent(factory);
    auto* object = FindText<Foldout>(*factory.Content(), "Car (1)");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->childCount(), 0) << "filled on opening";
    object->SetValue(true);
    // The count after the first opening is the reference. Closing and opening again must leave it
    // unchanged, since a second fill would add the same controls again.
    const int filled = object->childCount();
    object->SetValue(false);
    object->SetValue(true);
    EXPECT_EQ(object->childCount(), filled) << "opening twice fills once";
    EXPECT_NE(FindText<Label>(*object, "Children:"), nullptr);
    EXPECT_NE(FindText<Foldout>(*object, "- Wheel (0)"), nullptr);
    ASSERT_NE(FindText<Foldout>(*object, "[InspectedPart] (Component)"), nullptr);

    auto* speed = FindText<Slider>(*object, "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->lowValue(), 5.0f);
    EXPECT_EQ(speed->highValue(), 10.0f);
    speed->SetValue(7.5f);
    EXPECT_EQ(part->speed, 7.5f);
    auto* gear = FindText<Slider>(*object, "gear");
    ASSERT_NE(gear, nullptr);
    gear->SetValue(-2.7f);
    EXPECT_EQ(part->gear, -2) << "truncated toward zero";
    auto* armed = FindText<Toggle>(*object, "armed");
    ASSERT_NE(armed, nullptr);
    armed->SetValue(true);
    EXPECT_TRUE(part->armed);
    EXPECT_NE(FindText<Label>(*object, "label: front"), nullptr);
    auto* boost = FindText<Button>(*object, "Boost");
    ASSERT_NE(boost, nullptr);
    // Raises the click event directly, so the button needs no panel, layout or pointer position.
    boost->clicked.Invoke();
    EXPECT_EQ(part->boosts, 1);
    auto* active = FindText<Toggle>(*object, "Active:");
    ASSERT_NE(active, nullptr);
    // This switch belongs to the object and not to a component, so the check reads the car's own
    // active flag.
    active->SetValue(false);
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(InspectorPage, CustomParametersShowSlidersOrHideTheWholePage) {
    {
        // With no parameter in the world the page gives one message row and also sets its
        // content's display style to None.
        RecordingElementFactory none;
        CustomParameters().FillContent(none);
        EXPECT_EQ(none.Rows(), (std::vector<std::string>{"No custom parameter listeners found \n Add ParameterReceiver to the scene"}));
        EXPECT_TRUE(none.Content()->style().Holds(Engine::UIElements::DisplayStyle::None));
    }
    auto* tuned = Engine::GameObject::Create("Tyres")->AddComponent<TunedPart>();
    // Set before the page is filled: 7 lies above the range's end of 3, so the slider starts at 3.
    // Moving it to 2 then writes through SetValue().
    tuned->value = 7.0f;
    RecordingElementFactory factory;
    CustomParameters().FillContent(factory);
    ASSERT_EQ(factory.Rows().size(), 2u);
    EXPECT_EQ(factory.Rows()[0], "[Tyres] grip");
    auto* slider = dynamic_cast<Slider*>(factory.Content()->ElementAt(1));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 3.0f) << "a value above the range shows at the high end";
    slider->SetValue(2.0f);
    EXPECT_EQ(tuned->value, 2.0f);
}

class CleanupPage : public EngineTests::TestFolder {
protected:
    void TearDown() override {
        // The default store is shared by the whole process. Saving after DeleteAll() carries the
        // empty state to its file as well, before the base class ends the test folder.
        Engine::PreferenceStore::Default().DeleteAll();
        Engine::PreferenceStore::Default().Save();
        TestFolder::TearDown();
    }
    // Opens the section and presses Confirm.
    static void Confirm(RecordingElementFactory& factory, std::string_view section) {
        // A failed ASSERT here ends only this helper, not the calling test, which then goes on to
        // its own checks.
        auto* foldout = FindText<Foldout>(*factory.Content(), section);
        ASSERT_NE(foldout, nullptr) << section;
        foldout->SetValue(true);
        // The search stays inside the given section because several sections hold a button with
        // this same text.
        auto* confirm = FindText<Button>(*foldout, "Confirm");
        ASSERT_NE(confirm, nullptr);
        confirm->clicked.Invoke();
    }
};

TEST_F(CleanupPage, ConfirmedClearsDeleteTheDataTreeAndEveryPreference) {
    const std::filesystem::path dataPath = Engine::Directories::PersistentDataPath();
    std::filesystem::create_directories(dataPath / "saves" / "deep");
    // A file two folders down makes the tree non-empty at each level, so the clear has to delete
    // recursively to pass.
    std::ofstream(dataPath / "saves" / "deep" / "slot.json") << "{}";
    Engine::PreferenceStore::Default().SetInt("kept", 3);
    Engine::PreferenceStore::Default().Save();

    RecordingElementFactory factory;
    CleanupFoldout().FillContent(factory);
    EXPECT_EQ(factory.Rows(),
              (std::vector<std::string>{dataPath.string(), "foldout Clear Persistent Data Path", "foldout Clear Player Prefs",
                                        "foldout CrashTest", "foldout Quit", "button Core Reinit"}));
    // Preferences go first and are checked before the folder is touched, which shows that their
    // own action removed the key and not the deletion of files.
    Confirm(factory, "Clear Player Prefs");
    EXPECT_FALSE(Engine::PreferenceStore::Default().HasKey("kept"));
    Confirm(factory, "Clear Persistent Data Path");
    EXPECT_FALSE(std::filesystem::exists(dataPath / "saves"));
}

TEST_F(CleanupPage, TheCrashTestOnlyReportsOnTheDesktop) {
    RecordingElementFactory factory;
    CleanupFoldout().FillContent(factory);
    // Capturing starts before the button is pressed. Both lines are then looked for anywhere in
    // the log, so other messages do not disturb the test.
    Engine::Testing::LogCapture log;
    Confirm(factory, "CrashTest");
    const auto lines = log.Logs();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[] Starting crash test (Android only)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[] Crash test only runs on Android"), lines.end());
}

} // namespace
} // namespace Vantrel::TesterGUI::Testing
