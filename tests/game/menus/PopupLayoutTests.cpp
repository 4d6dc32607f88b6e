// The game's popups as packaged: every element sits where its anchors put it inside the popup's
// fixed-size panel, so no two of a popup's texts or buttons share one place.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct PopupCase {
    const char* prefab;
    // Each entry is a path below Panel and may go deeper, as "Match/Buttons/Ok" does.
    std::vector<const char*> elements; // children of the popup's panel, each in a place of its own
};

class PopupLayout : public Engine::Testing::UITest, public ::testing::WithParamInterface<PopupCase> {
protected:
    void SetUp() override {
        // The size is set before the base SetUp runs, so that the screen and canvas are made with
        // it.
        screenWidth = 1920;
        screenHeight = 1080;
        UITest::SetUp();
        Engine::SceneFile::RegisterLoaders();
    }
};

// World corners put elements with different parents in one space, so their centres can be
// compared. Corners 0 and 2 are opposite: (0, 0) and (200, 40) give (100, 20).
Engine::Vector3 Centre(Engine::GameObject* root, const std::string& path) {
    Engine::Transform* t = root->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    // A missing path is reported above and yields the origin. An ASSERT is not possible here,
    // because it needs a function returning void.
    if (!t) return {};
    std::array<Engine::Vector3, 4> corners;
    Engine::RectTransform::Of(t)->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

TEST_P(PopupLayout, ItsPanelsElementsStandApart) {
    const PopupCase& c = GetParam();
    auto prefab = Engine::Resources::Load<Engine::Prefab>(c.prefab);
    ASSERT_TRUE(prefab) << c.prefab;
    Engine::Canvas* canvas = MakeCanvas();
    Engine::GameObject* popup = Engine::Instantiate(*prefab, canvas->transform());
    ASSERT_NE(popup, nullptr);
    // One frame runs before the corners are read, so the popup's layout can settle.
    Step();
    std::vector<Engine::Vector3> centres;
    for (const char* name : c.elements)
        centres.push_back(Centre(popup, std::string("Panel/") + name));
    // Each pair is compared once, so the nine elements of BoxPopup give 36 checks. The distance
    // runs from centre to centre; rectangles may touch or overlap as long as their centres are
    // more than 20 units apart.
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (std::size_t j = i + 1; j < centres.size(); ++j)
            EXPECT_GT((centres[i] - centres[j]).magnitude(), 20.0f)
                << c.prefab << ": " << c.elements[i] << " and " << c.elements[j] << " share a place";
}

INSTANTIATE_TEST_SUITE_P(
    GamePopups, PopupLayout,
    ::testing::Values(PopupCase{"UI/ConfirmPopup", {"Title", "Message", "Yes", "No"}},
                      PopupCase{"UI/InfoPopup", {"Title", "Image", "Message", "Ok"}},
                      PopupCase{"UI/CardPopup", {"Title", "Card", "Message", "BpSources", "Ok", "Close"}},
                      PopupCase{"UI/BoxPopup", {"Title", "BoxIcon", "Coins", "Cars", "Parts", "GuaranteedTitle", "GuaranteedTags", "Price", "Close"}},
                      PopupCase{"UI/RevivePopup",
                                {"Title", "Description", "Seconds", "OkButton", "CancelButton"}},
                      PopupCase{"UI/LevelUpPopup", {"Title", "Level", "RewardTitle", "CloseButton"}},
                      PopupCase{"UI/RaceSummary", {"Chapter/TitleSuccess", "Chapter/Result", "Chapter/Rewards",
                                                     "Match/Rankings", "Match/Buttons/Ok", "Match/Buttons/Replay",
                                                     "Match/Buttons/Restart"}}),
    [](const ::testing::TestParamInfo<PopupCase>& param) {
        // Drops the leading "UI/", since gtest allows no slash in a parameter name: "UI/BoxPopup"
        // becomes "BoxPopup". Names must also be unique, so a prefab can have one case here.
        return std::string(param.param.prefab).substr(3);
    });

} // namespace
