/*
 * Checks two helpers on small inputs: a search for a component among the parents of another, and a
 * swap of two list items that ignores indices outside the list.
 */
#include "framework/ui/UiUtils.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vantrel::UI {
namespace {

TEST(UiUtils, TheParentSearchSkipsTheComponentsOwnObject) {
    ::Engine::Testing::TestWorld world;
    auto* outer = ::Engine::RectTransform::Create("Outer");
    auto* outerCanvas = outer->gameObject()->AddComponent<::Engine::Canvas>();
    auto* middle = ::Engine::RectTransform::Create("Middle", outer->transform());
    auto* inner = ::Engine::RectTransform::Create("Inner", middle->transform());
    auto* innerCanvas = inner->gameObject()->AddComponent<::Engine::Canvas>();
    // Inner has a canvas of its own, which is passed over; Middle has none, so the search ends at
    // Outer. A component with no match above it and a null component both give null.
    EXPECT_EQ(UiUtils::GetComponentInParentExcludingSelf<::Engine::Canvas>(innerCanvas), outerCanvas);
    EXPECT_EQ(UiUtils::GetComponentInParentExcludingSelf<::Engine::Canvas>(outerCanvas), nullptr);
    EXPECT_EQ(UiUtils::GetComponentInParentExcludingSelf<::Engine::Canvas>(nullptr), nullptr);
}

TEST(UiUtils, SwapOnlyExchangesItemsInsideTheList) {
    std::vector<int> list{1, 2, 3};
    UiUtils::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // The index -1 lies below the range and 3 equals the size, so both calls must leave the list
    // at 3, 2, 1.
    UiUtils::Swap(list, -1, 1);
    UiUtils::Swap(list, 1, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

} // namespace
} // namespace Vantrel::UI
