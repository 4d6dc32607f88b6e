/*
 * Covers a panel with two buttons and checks which of them the mock listens to. The buttons are in
 * the tree before the mock is added, and a world step runs before the first press. Pressing the
 * second button leaves the counter at 0, pressing the first takes it to 1, and one more step later
 * the game object is gone.
 */
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/TextElement.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/crosspromo/mockui/FullScreenHideMoreGamesMock.h"

#include <gtest/gtest.h>

namespace Vantrel::CrossPromo::MockUI {
namespace {

using namespace Engine::UIElements;

TEST(FullScreenHideMoreGamesMock, ItsFirstButtonRaisesClickedAndRemovesTheCover) {
    Engine::Screen::ResetToDefaults();
    Engine::Screen::SetSize(200, 100);
    {
        Engine::Testing::TestWorld world;
        Engine::GameObject* cover = Engine::GameObject::Create("Cover");
        UIDocument* document = cover->AddComponent<UIDocument>();
        document->SetPanelSettings(std::make_shared<PanelSettings>());
        ASSERT_NE(document->rootVisualElement(), nullptr);
        auto close = std::make_shared<Button>("Close");
        auto other = std::make_shared<Button>("Other");
        document->rootVisualElement()->Add(close);
        document->rootVisualElement()->Add(other);
        auto* mock = cover->AddComponent<FullScreenHideMoreGamesMock>();
        int clicked = 0;
        mock->Clicked += [&] { ++clicked; };
        // The raw pointer cannot tell whether the object still exists, so a Ref is kept and turns
        // false once the cover has been destroyed.
        Engine::Ref<Engine::GameObject> alive(cover);
        world.Step();
        other->clicked.Invoke();
        EXPECT_EQ(clicked, 0);
        close->clicked.Invoke();
        EXPECT_EQ(clicked, 1);
        world.Step();
        EXPECT_FALSE(alive);
    }
    Engine::Screen::ResetToDefaults();
}

} // namespace
} // namespace Vantrel::CrossPromo::MockUI
