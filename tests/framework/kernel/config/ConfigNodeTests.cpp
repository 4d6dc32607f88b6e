/*
 * Checks the config node classes on their own, without a config document around them: default
 * flags, keys, the order of change notices, the choice of a sheet and the storage of generic data.
 * Generic data exists both as a string and as a property tree; the tree is read from the string,
 * and edits to the tree reach the string when a dirty node is about to be serialized.
 */
#include "engine/core/Reflect.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/DiagnosticsConfig.h"
#include "framework/kernel/config/GoogleSheetsCache.h"
#include "framework/kernel/config/JsonConfigNode.h"
#include "framework/kernel/config/SerializedConfigNode.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ConfigNodeTests {

using Vantrel::Config::GoogleSheetsCache;
using Vantrel::Config::JsonConfigNode;

// Defines no Key of its own; as a JsonConfigNode it is found by its reflected type name and
// module.
class LoggerSection final : public JsonConfigNode {
public:
    int level = 2;
};
ENGINE_REFLECT_BASES(LoggerSection, "ConfigNodeTests.LoggerSection", BASES(Vantrel::Config::JsonConfigNode),
                     FIELD(level));

class GenericNode final : public Vantrel::Config::SerializedConfigNode {
public:
    std::string Key() const override { return "generic"; }
};

// Records the order in which a remote change is announced.
class WatchedNode final : public Vantrel::Config::ConfigNode {
public:
    std::string Key() const override { return "watched"; }
    void OnContentExternallyUpdated() override { order.push_back("hook"); }
    std::vector<std::string> order;
};

namespace {

TEST(DiagnosticsConfig, ThrowsByDefaultUnderItsKey) {
    const Vantrel::Config::DiagnosticsConfig diagnostics;
    EXPECT_TRUE(diagnostics.throwExceptions);
    EXPECT_EQ(diagnostics.Key(), "diagnostics");
    EXPECT_FALSE(diagnostics.SupportsGoogleSheets());
    EXPECT_TRUE(diagnostics.WantsExternalUpdates());
    EXPECT_TRUE(diagnostics.useThisConfig);
    EXPECT_TRUE(diagnostics.isUpToDateWithConfig);
}

TEST(ConfigNode, RunsItsHookBeforeTheSubscribersOfARemoteChange) {
    WatchedNode node;
    node.UpdatedExternally += [&node] { node.order.push_back("subscriber"); };
    // Counts ContainerUpdated calls, which must stay at zero: the notice of a remote change raises
    // UpdatedExternally and not this event.
    int ignored = 0;
    node.ContainerUpdated += [&ignored] { ++ignored; };
    static_cast<Vantrel::IExternalUpdateNotifier&>(node).NotifyUpdatedExternally();
    EXPECT_EQ(node.order, (std::vector<std::string>{"hook", "subscriber"}));
    EXPECT_EQ(ignored, 0);
}

TEST(JsonConfigNode, IsKeyedByItsTypeAndModule) {
    EXPECT_EQ(JsonConfigNode::GetConfigKey<LoggerSection>(),
              "ConfigNodeTests.LoggerSection, framework_tests");
    EXPECT_EQ(JsonConfigNode::GetTypeName(*Engine::TypeOf<LoggerSection>()),
              "ConfigNodeTests.LoggerSection, framework_tests");
    // A key passed as text comes back unchanged, although no such type is reflected here.
    EXPECT_EQ(JsonConfigNode::GetConfigKey(std::string_view("Any.Name, any")), "Any.Name, any");
}

struct SheetCase {
    std::vector<std::string> names;
    std::vector<std::string> guids;
    std::string preferred;
    std::string expected;
};

class PreferredSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(PreferredSheet, IsTheGuidBesideTheFirstMatchingName) {
    GoogleSheetsCache cache;
    cache.sheetsNames = GetParam().names;
    cache.sheetsGuids = GetParam().guids;
    cache.preferredSheet = GetParam().preferred;
    EXPECT_EQ(cache.PreferredSheetGuid(), GetParam().expected);
}

// The cases in order: a plain match; a repeated name, where the first wins; a name at index 2 with
// just two guids, which gives no guid instead of reading past the end; a name that differs in
// case, which does not match; and empty lists.
INSTANTIATE_TEST_SUITE_P(, PreferredSheet,
                         ::testing::Values(SheetCase{{"a", "b", "c"}, {"1", "2", "3"}, "b", "2"},
                                           SheetCase{{"a", "b", "b"}, {"1", "2", "3"}, "b", "2"},
                                           SheetCase{{"a", "b", "c"}, {"1", "2"}, "c", ""},
                                           SheetCase{{"a", "b"}, {"1", "2"}, "B", ""},
                                           SheetCase{{}, {}, "", ""}));

TEST(SerializedConfigNode, FindsGenericDataByPlainKeys) {
    GenericNode node;
    node.serializedGenericData = R"({"a":{"b":{"c":"1"}},"a/b":{"x":"2"}})";
    ASSERT_NE(node.GetGenericData("a/b"), nullptr);
    // The path is split at the slash and walked as a, then b, so it reaches c; the member
    // literally named "a/b", which holds x, is not the one found.
    EXPECT_EQ(node.GetGenericData("a/b")->GetProperty("c")->Value(), "1");
    EXPECT_EQ(node.GetGenericData("a/x"), nullptr);
    EXPECT_EQ(node.GetGenericData("z/b"), nullptr);
}

TEST(SerializedConfigNode, CreatesMissingLevelsAndStoresThemWhenDirty) {
    GenericNode node;
    EXPECT_EQ(node.GetGenericData("a/b"), nullptr);
    const auto created = node.GetOrCreateGenericData("a/b");
    ASSERT_NE(created, nullptr);
    // Creating the levels puts them in the live tree, so a later lookup gives the same object.
    EXPECT_EQ(node.GetGenericData("a/b"), created);
    created->AddProperty("k", "v");
    // The string stays as it was until the node is marked dirty and OnBeforeSerialize runs, which
    // writes the tree and clears the flag.
    EXPECT_EQ(node.serializedGenericData, "");

    node.MarkDirty();
    EXPECT_FALSE(node.isUpToDateWithConfig);
    node.OnBeforeSerialize();
    EXPECT_FALSE(node.IsDirty());
    EXPECT_EQ(node.serializedGenericData, R"({"a":{"b":{"k":"v"}}})");
}

TEST(SerializedConfigNode, UnreadableGenericDataIsEmpty) {
    GenericNode node;
    // Text that cannot be parsed gives an empty tree and not a null one.
    node.serializedGenericData = "{broken";
    ASSERT_NE(node.GenericData(), nullptr);
    EXPECT_EQ(node.GenericData()->Properties().Count() + node.GenericData()->PropertyTrees().Count(), 0u);
}

} // namespace
} // namespace ConfigNodeTests
