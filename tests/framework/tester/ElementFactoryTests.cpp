// The tester's element factory: value boxes and copying, confirmations, remembered controls, sub
// factories, page sections, status lines, and actions that fail while the controls keep working.
#include "TesterTestSupport.h"

#include "engine/device/Device.h"
#include "engine/core/LogCapture.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/LogCapture.h"
#include "framework/tester/foldouts/ElementFactory.h"
#include "framework/tester/styles/UIStyles.h"
#include "RecordingElementFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vantrel::TesterGUI::Foldouts {
namespace {

using Styles::UIStyles;

class ElementFactoryTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // Empties the clipboard and the record of device calls; the copy test expects exactly one
        // call in that record.
        Engine::Device::Reset();
        overlay = std::make_unique<Testing::FakeOverlayService>();
    }
    void TearDown() override {
        // The overlay goes first, while the device, the preferences and the kernel's test folder
        // are still in place.
        overlay.reset();
        Engine::Device::Reset();
        Engine::PreferenceStore::Default().DeleteAll();
        // Saved after deleting, so remembered controls from one test do not come back from the
        // file in the next.
        Engine::PreferenceStore::Default().Save();
        KernelTestFolder::TearDown();
    }
    Button* ButtonIn(VisualElement& e, std::string_view text) {
        for (VisualElement* found : e.Query({}))
            if (auto* b = dynamic_cast<Button*>(found); b && b->text() == text) return b;
        // Null is a useful answer here: one test relies on it to show that a box has no "Copy"
        // button.
        return nullptr;
    }
    std::unique_ptr<Testing::FakeOverlayService> overlay;
};

class Page final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "My Page"; }
    void FillContent(IElementFactory&) override {}
};

TEST_F(ElementFactoryTest, AValueBoxWithoutAValueShowsItsNameAndNoValueAndNoCopyButton) {
    Testing::RecordingElementFactory factory;
    // The last argument asks for a copy button, but there is no value to copy, so none is made.
    // The second box has an empty name, and its row simply begins with the equals sign.
    factory.AddValueLabel("Token", std::nullopt, true);
    factory.AddCopiableValue("", "abc");
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"Token = no value", " = abc (copy)"}));
    VisualElement* box = factory.Content()->ElementAt(0);
    EXPECT_TRUE(box->ClassListContains(UIStyles::valueBoxClass));
    EXPECT_EQ(ButtonIn(*box, "Copy"), nullptr);
    // These two checks depend on the order inside the box: the description is child 1, and the
    // dimmed text is the first element within child 0.
    EXPECT_TRUE(box->ElementAt(1)->ClassListContains(UIStyles::valueDescriptionClass));
    EXPECT_TRUE(box->ElementAt(0)->ElementAt(0)->ClassListContains(UIStyles::dimText));
}

TEST_F(ElementFactoryTest, CopyPutsTheValueOnTheClipboard) {
    ElementFactory factory;
    auto box = factory.AddCopiableValue("Id", "user-42");
    // Clicks are sent through the overlay, so the content has to be shown before the button can be
    // clicked.
    overlay->Show(factory.Content());
    Button* copy = ButtonIn(*box, "Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ClassListContains(UIStyles::valueCopyClass));
    overlay->Click(*copy);
    EXPECT_EQ(Engine::Device::clipboard(), "user-42");
    const auto history = Engine::Device::history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0], (Engine::DeviceCall{"SetClipboard", {"user-42"}}));
}

TEST_F(ElementFactoryTest, CancelClosesAConfirmationWithoutTheActionAndConfirmRunsItAndLeavesItOpen) {
    ElementFactory factory;
    int runs = 0;
    auto section = factory.AddConfirmation("Delete everything", [&] { ++runs; });
    EXPECT_FALSE(section->value());
    EXPECT_TRUE(section->ClassListContains(UIStyles::subFoldout));
    overlay->Show(factory.Content());
    // Opened through its own toggle, as a user would do it, because the section starts closed.
    overlay->Click(section->toggle());
    ASSERT_TRUE(section->value());

    Button* cancel = ButtonIn(*section, "Cancel");
    Button* confirm = ButtonIn(*section, "Confirm");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_TRUE(cancel->ClassListContains(UIStyles::cancelButton));
    EXPECT_TRUE(confirm->ClassListContains(UIStyles::confirmButton));
    overlay->Click(*cancel);
    EXPECT_FALSE(section->value());
    EXPECT_EQ(runs, 0);

    overlay->Click(section->toggle());
    overlay->Click(*confirm);
    // The second click shows that the action can run again: confirming neither closes the section
    // nor uses the button up.
    overlay->Click(*confirm);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(section->value());
}

TEST_F(ElementFactoryTest, RememberedTogglesAndSlidersShowTheStoredValueAndSaveAtOnce) {
    // Both lists live outside the block, so they also record any call made by the second pair of
    // controls further down.
    std::vector<bool> toggled;
    std::vector<float> slid;
    {
        ElementFactory factory;
        auto toggle = factory.GetToggle("Cheats", "cheats", [&](bool v) { toggled.push_back(v); }, false);
        auto slider = factory.GetSlider("Volume", "volume", 0.8f, [&](float v) { slid.push_back(v); });
        EXPECT_FALSE(toggle->value());
        EXPECT_FLOAT_EQ(slider->value(), 0.8f);
        // Setting up a control is silent. A callback here would make each build of a page look
        // like a user's change.
        EXPECT_TRUE(toggled.empty() && slid.empty()) << "no callback for the remembered value";
        toggle->SetValue(true);
        slider->SetValue(0.3f);
    }
    // A second store opened on the same file proves that the values reached the disk and not just
    // memory. Keys carry the "TesterGuiPrefs_" prefix, and both values are kept as text.
    Engine::PreferenceStore reopened(Engine::PreferenceStore::Default().File());
    EXPECT_EQ(reopened.GetString("TesterGuiPrefs_cheats"), "True");
    EXPECT_EQ(reopened.GetString("TesterGuiPrefs_volume"), "0.3");

    ElementFactory again;
    // The defaults passed again are false and 0.8, yet the controls show true and 0.3: a stored
    // value wins over the default.
    auto toggle = again.GetToggle("Cheats", "cheats", [&](bool v) { toggled.push_back(v); }, false);
    auto slider = again.GetSlider("Volume", "volume", 0.8f, nullptr);
    EXPECT_TRUE(toggle->value());
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    // Still a single entry from the first round, so restoring the stored value did not call the
    // callback.
    EXPECT_EQ(toggled, std::vector<bool>{true});
    EXPECT_EQ(slid, std::vector<float>{0.3f});
    EXPECT_TRUE(toggle->ClassListContains(UIStyles::toggleClass));
}

TEST_F(ElementFactoryTest, ClearOnAFactoryOverAnElementRemovesOnlyItsChildren) {
    auto outer = std::make_shared<VisualElement>("outer");
    auto inner = std::make_shared<VisualElement>("inner");
    outer->Add(inner);
    // Given an element, the factory adds straight into it and makes no container of its own.
    // Content() is therefore the same pointer as inner.
    ElementFactory factory(inner);
    factory.AddLabel("one");
    factory.AddButton("two", nullptr);
    EXPECT_EQ(inner->childCount(), 2);
    factory.Clear();
    EXPECT_EQ(inner->childCount(), 0);
    EXPECT_EQ(outer->childCount(), 1);
    EXPECT_EQ(factory.Content(), inner);
    EXPECT_TRUE(factory.label.empty());
}

TEST_F(ElementFactoryTest, AFailingActionIsLoggedAndShownAndTheNextClickRunsAgain) {
    ElementFactory factory;
    int runs = 0;
    auto button = factory.AddButton("Delete folder", [&] {
        // Counted before the throw, so the number shows attempts and not successes. It reaches 2
        // only if the first failure left the button usable.
        ++runs;
        throw std::runtime_error("Access denied");
    });
    overlay->Show(factory.Content());
    Testing::LogCapture logs(FilteredLogger::Severity::Error);
    overlay->Click(*button);
    EXPECT_EQ(runs, 1);
    // The message is made of the button's text and the exception's what(). The same line goes to
    // the log and to the status line.
    EXPECT_TRUE(logs.Contains("[TesterGUI] Delete folder failed: Access denied"));
    EXPECT_EQ(overlay->status(), "[TesterGUI] Delete folder failed: Access denied");
    overlay->Click(*button);
    EXPECT_EQ(runs, 2);

    auto toggle = factory.AddToggle("Explode", [](bool) { throw std::logic_error("no"); }, false);
    // The toggle was added after Show(), so one frame is stepped before it is clicked.
    overlay->world->Step();
    overlay->Click(*toggle);
    EXPECT_TRUE(toggle->value()) << "the toggle changed; only the callback failed";
    EXPECT_TRUE(logs.Contains("[TesterGUI] Explode failed: no"));
}

TEST_F(ElementFactoryTest, AButtonShowsItsClickOnTheStatusLineOnlyWhileTheOverlayIsVisible) {
    ElementFactory factory;
    // Filled inside the callback, because reading the status after the click could not show which
    // of the two came first.
    std::string statusAtCallback;
    auto button = factory.AddButton("Refresh", [&] { statusAtCallback = overlay->status(); });
    // GetButton() only makes the button, so it has to be added by hand. Unlike AddButton(), it
    // does not report its click.
    auto plain = factory.GetButton("Plain", [] {});
    factory.Add(plain);
    overlay->Show(factory.Content());
    overlay->Click(*button);
    EXPECT_EQ(statusAtCallback, "Refresh clicked") << "the status comes first";
    // A marker text: if it is still there after a click, that click wrote nothing to the status
    // line.
    overlay->displayer->DisplayStatus("-");
    overlay->Click(*plain);
    EXPECT_EQ(overlay->status(), "-");
    overlay->visible = false;
    overlay->Click(*button);
    EXPECT_EQ(overlay->status(), "-") << "hidden: dropped";
}

TEST_F(ElementFactoryTest, SliderLabelsShowTheShortestTextThatReadsBack) {
    ElementFactory factory;
    auto slider = factory.GetSlider("Scale", 0.0f, [](float) {});
    auto* valueLabel = slider->Q<Label>({}, UIStyles::sliderValueClass);
    ASSERT_NE(valueLabel, nullptr);
    EXPECT_EQ(valueLabel->text(), "0");
    slider->SetValue(0.1f);
    EXPECT_EQ(valueLabel->text(), "0.1");
    // One third as a float needs eight digits to read back as the same number, while 0.1 needs
    // only one. A fixed number of decimals would fail one of the two checks.
    slider->SetValue(1.0f / 3.0f);
    EXPECT_EQ(valueLabel->text(), "0.33333334");
    EXPECT_TRUE(slider->ClassListContains(UIStyles::sliderClass));
    ASSERT_NE(slider->labelElement(), nullptr);
    EXPECT_TRUE(slider->labelElement()->ClassListContains(UIStyles::sliderLabelClass));

    // The arguments are low 0, high 2 and start 4. The start lies above the high end, so the
    // slider begins at 2.
    auto ranged = factory.GetSlider("Time", 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(ranged->value(), 2.0f);
    EXPECT_FLOAT_EQ(ranged->highValue(), 2.0f);
}

TEST_F(ElementFactoryTest, TheDropdownStartsOnItsFirstChoiceWithoutACallback) {
    ElementFactory factory;
    std::vector<std::string> chosen;
    auto field = factory.AddDropdownField("Filter", [&](const std::string& s) { chosen.push_back(s); }, {"All", "Errors"});
    EXPECT_EQ(field->value(), "All");
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(field->ClassListContains(UIStyles::dropdownFieldClass));
    // Selecting by index still hands the callback the choice's text: index 1 gives "Errors".
    field->SetIndex(1);
    EXPECT_EQ(chosen, std::vector<std::string>{"Errors"});
}

TEST_F(ElementFactoryTest, SubFactoriesAndOnOffSections) {
    ElementFactory factory;
    // The same title twice gives two separate sections, so a title is not a key for finding an
    // earlier one.
    auto first = factory.GetSubFactory("Ads");
    auto second = factory.GetSubFactory("Ads");
    EXPECT_EQ(factory.Content()->childCount(), 2);
    EXPECT_NE(first->Content(), second->Content());
    first->AddLabel("inside");
    EXPECT_EQ(first->Content()->childCount(), 1);

    ElementFactory other;
    // The returned factory is not needed here; the section is added to the parent either way.
    other.AddSubFactory("Once");
    other.AddSubFactory("Twice");
    EXPECT_EQ(other.Content()->childCount(), 2);

    int on = 0, off = 0;
    auto section = factory.AddOnOffToggle("Banner", true, [&] { ++on; }, [&] { ++off; });
    EXPECT_FALSE(section->value());
    Button* onButton = ButtonIn(*section, "On");
    Button* offButton = ButtonIn(*section, "Off");
    ASSERT_TRUE(onButton && offButton);
    EXPECT_TRUE(onButton->ClassListContains(UIStyles::onClass));
    EXPECT_TRUE(offButton->ClassListContains(UIStyles::offClass));
    // Raised directly, so this section never has to be shown. Only the callback for "On" may run.
    onButton->clicked.Invoke();
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
}

TEST_F(ElementFactoryTest, APageSectionIsAClosedFoldoutTitledWithThePageThatTakesLogResultLines) {
    Page page;
    FoldoutFactory factory(page);
    ASSERT_NE(factory.foldout(), nullptr);
    EXPECT_EQ(factory.foldout()->text(), "My Page");
    EXPECT_FALSE(factory.foldout()->value());
    EXPECT_TRUE(factory.foldout()->ClassListContains(UIStyles::toolbarFoldout));
    EXPECT_EQ(factory.label, "My Page");

    // This is the engine's capture, which sees the line with the page's name in front. The label
    // added to the page holds the bare text.
    Engine::Testing::LogCapture console;
    factory.LogResult("done");
    EXPECT_EQ(console.Logs(), std::vector<std::string>{"[My Page] done"});
    ASSERT_EQ(factory.Content()->childCount(), 1);
    EXPECT_EQ(dynamic_cast<Label*>(factory.Content()->ElementAt(0))->text(), "done");
}

} // namespace
} // namespace Vantrel::TesterGUI::Foldouts

// Pages for the visibility declaration: the derived page inherits its base's.
namespace Vantrel::TesterGUI::VisibilityTests {
class HiddenPage : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Hidden"; }
    void FillContent(IElementFactory&) override {}
};
// Declares nothing itself, so a hidden result for this page can only come from its base.
class DerivedPage final : public HiddenPage {};
class PlainPage final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Plain"; }
    void FillContent(IElementFactory&) override {}
};
} // namespace Vantrel::TesterGUI::VisibilityTests

#include "engine/core/Reflect.h"
#include "framework/tester/DefaultVisibilityAttribute.h"

namespace Vantrel::TesterGUI::VisibilityTests {
ENGINE_REFLECT_BASES(HiddenPage, "Tests.TesterGUI.HiddenPage", BASES(ITesterGUIFoldout),
                     ATTR(DefaultVisibilityAttribute(false)));
// Registered without an attribute; the base named here is the path to HiddenPage's declaration.
// The extra "Pages" part in the name gives the simple-name check a longer name to shorten.
ENGINE_REFLECT_BASES(DerivedPage, "Tests.TesterGUI.Pages.DerivedPage", BASES(HiddenPage));
ENGINE_REFLECT_BASES(PlainPage, "Tests.TesterGUI.PlainPage", BASES(ITesterGUIFoldout));

namespace {
TEST(TesterPageVisibility, ADeclarationIsInheritedAndPagesAreKnownBySimpleName) {
    const Engine::TypeInfo* hidden = Engine::TypeOf<HiddenPage>();
    const Engine::TypeInfo* derived = Engine::TypeOf<DerivedPage>();
    const Engine::TypeInfo* plain = Engine::TypeOf<PlainPage>();
    // All three types must be registered, since the checks below dereference the pointers.
    ASSERT_TRUE(hidden && derived && plain);
    EXPECT_FALSE(DefaultVisibilityAttribute::EnabledByDefault(*hidden));
    EXPECT_FALSE(DefaultVisibilityAttribute::EnabledByDefault(*derived));
    // With no declaration on the page or its base, the answer is enabled.
    EXPECT_TRUE(DefaultVisibilityAttribute::EnabledByDefault(*plain));
    EXPECT_EQ(DefaultVisibilityAttribute::SimpleName(derived->FullName()), "DerivedPage");
    // The simple name is what follows the last dot. A name without a dot comes back whole.
    EXPECT_EQ(DefaultVisibilityAttribute::SimpleName("Page"), "Page");
}
} // namespace
} // namespace Vantrel::TesterGUI::VisibilityTests
