// The advert icon component follows the window it sits in.
#include "../ui/UITestSupport.h"

#include "framework/testplugins/CoreUIInteractiveIcon.h"

namespace Vantrel::UI::Testing {
namespace {

using TestPlugins::Adverts::CoreUIInteractiveIcon;
using Severity = FilteredLogger::Severity;

using CoreUIInteractiveIconTests = UITest;

// The window is already visible when the icon is added, so showing happens inside AddComponent.
// The capture must therefore exist before that call, and it is opened at Info so that the
// lifecycle lines are kept.
TEST_F(CoreUIInteractiveIconTests, InAVisibleWindowTheIconIsShownAtOnceAndHiddenWithTheWindow) {
    auto* window = Make<TestHud>("W");
    window->ShowWithoutTransition();
    auto* child = Engine::RectTransform::Create("Icon", window->transform());
    Vantrel::Testing::LogCapture log(Severity::Info);
    auto* icon = child->gameObject()->AddComponent<CoreUIInteractiveIcon>();
    EXPECT_TRUE(log.Contains("InitializeWindowEvents"));
    EXPECT_TRUE(log.Contains("Advert icon will show."));
    int hidden = 0;
    // Hidden is subscribed only after the icon has been shown; the count of 1 proves that one
    // window hide raises it once, with no frame stepped.
    icon->Hidden.Add([&] { ++hidden; });
    window->HideWithoutTransition();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(log.Contains("Advert icon will hide"));
}

// The icon finds no window above it and logs that, but the component stays usable: Click still
// raises Clicked before it returns.
TEST_F(CoreUIInteractiveIconTests, OutsideAnyWindowItOnlyAnswersItsOwnCalls) {
    auto* object = Engine::GameObject::Create("Loose");
    Vantrel::Testing::LogCapture log;
    auto* icon = object->AddComponent<CoreUIInteractiveIcon>();
    EXPECT_TRUE(log.Contains("Core UI Interactive Icon has to be placed in a window to work"));
    int clicks = 0;
    icon->Clicked.Add([&] { ++clicks; });
    icon->Click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Vantrel::UI::Testing
