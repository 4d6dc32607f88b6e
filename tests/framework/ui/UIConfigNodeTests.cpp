/*
 * Checks how the UI section of a configuration turns into a typed node and how a node repairs
 * itself. Two tests parse JSON text through Read and look at the resulting fields, first with
 * nothing set and then with a few values set. The other two build a node directly and call
 * Validate or UpgradeVersion, which change the node in place and return true only when they had
 * something to change.
 */
#include "framework/ui/UIConfigNode.h"

#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

namespace Vantrel::UI {
namespace {

// The text becomes a property tree, the tree a document, and the section under ConfigKey a node.
// Tree and document end with this call, so the node must not depend on them.
std::shared_ptr<UIConfigNode> Read(std::string_view json) {
    auto tree = ::Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    ::Vantrel::Config::Config document(*tree);
    return document.GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey);
}

TEST(UIConfigNode, AnEmptySectionKeepsEveryDefault) {
    // The section is present but has no fields, so each value checked below comes from the node's
    // own defaults. The ASSERT on the next line stops the test before a null node is read.
    auto node = Read(R"({"UI":{}})");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Key(), "UI");
    EXPECT_TRUE(node->alternativeCanvases.empty());
    EXPECT_EQ(node->mainCanvas.name, "main");
    EXPECT_FLOAT_EQ(node->mainCanvas.referenceResolutionWidth, 1920.0f);
    EXPECT_FLOAT_EQ(node->mainCanvas.referenceResolutionHeight, 1080.0f);
    EXPECT_EQ(node->mainCanvas.renderMode, ::Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(node->mainCanvas.matchWidthOrHeight, 1.0f);
    EXPECT_TRUE(node->mainCanvas.graphicRaycaster);
    EXPECT_EQ(node->safeAreaMode, SafeAreaMode::CanvasConfiguration);
    EXPECT_EQ(node->lookForNewWindowsEvent, States::StateEvent::StateChange);
    EXPECT_EQ(node->standaloneBackKeyCode, ::Engine::KeyCode::Escape);
    EXPECT_EQ(node->safeAreaHorizontalBottomOffsetDevices.size(), 6u);
    EXPECT_EQ(node->predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths.size(), 3u);
    EXPECT_EQ(node->orderInLayerRelativeDistance, 10);
    EXPECT_EQ(node->uiLayer, 5);
}

TEST(UIConfigNode, CanvasesAndModesReadByName) {
    // Enum values may be given by name or by number: "Hybrid" is read by name, while 2 gives
    // StateLoad and a renderMode of 0 gives ScreenSpaceOverlay.
    auto node = Read(R"({"UI":{"safeAreaMode":"Hybrid","lookForNewWindowsEvent":2,
        "instantiateAtPosition":{"x":1,"y":2,"z":3},
        "mainCanvas":{"name":"main","referenceResolutionWidth":1080,"referenceResolutionHeight":1920},
        "alternativeCanvases":[{"name":"top","renderMode":0,"ignoreSafeArea":true}]}})");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->safeAreaMode, SafeAreaMode::Hybrid);
    EXPECT_EQ(node->lookForNewWindowsEvent, States::StateEvent::StateLoad);
    EXPECT_FLOAT_EQ(node->instantiateAtPosition.z, 3.0f);
    EXPECT_FLOAT_EQ(node->mainCanvas.referenceResolutionHeight, 1920.0f);
    ASSERT_EQ(node->alternativeCanvases.size(), 1u);
    const CanvasConfiguration& top = node->alternativeCanvases[0];
    EXPECT_EQ(top.name, "top");
    EXPECT_EQ(top.renderMode, ::Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(top.ignoreSafeArea);
    EXPECT_FLOAT_EQ(top.referenceResolutionWidth, 1920.0f); // unset fields keep their defaults
}

TEST(UIConfigNode, ValidationRenamesTheMainCanvasOnly) {
    UIConfigNode node;
    // A default node is already called "main", so nothing changes and the result is false. After
    // the name is set to "other" the call puts "main" back and returns true.
    EXPECT_FALSE(node.Validate());
    node.mainCanvas.name = "other";
    EXPECT_TRUE(node.Validate());
    EXPECT_EQ(node.mainCanvas.name, "main");
}

TEST(UIConfigNode, TheUpgradeMovesOlderPathsInOrderOnce) {
    UIConfigNode node;
    auto& windows = node.predefinedWindowsConfiguration;
    windows.preloadedWindowsPrefabsPaths = {"UI/Loading"};
    windows.activityWindow.windowPrefabPath = "UI/Activity";
    windows.loadingWindow.windowPrefabPath = "UI/Loading";
    windows.messageDialogPrefabPath = "UI/Dialog";
    // The activity, loading and dialog paths move into the preload list in that order.
    // "UI/Loading" is already there and is not added twice, so the list grows from one entry to
    // three. The old fields are emptied.
    EXPECT_TRUE(node.UpgradeVersion());
    EXPECT_EQ(node.version, 2);
    EXPECT_EQ(windows.preloadedWindowsPrefabsPaths,
              (std::vector<std::string>{"UI/Loading", "UI/Activity", "UI/Dialog"}));
    EXPECT_TRUE(windows.activityWindow.windowPrefabPath.empty());
    EXPECT_TRUE(windows.loadingWindow.windowPrefabPath.empty());
    EXPECT_TRUE(windows.messageDialogPrefabPath.empty());
    // The node is at version 2 by now, so a second upgrade does nothing and can safely be asked
    // for on every load.
    EXPECT_FALSE(node.UpgradeVersion());
}

} // namespace
} // namespace Vantrel::UI
