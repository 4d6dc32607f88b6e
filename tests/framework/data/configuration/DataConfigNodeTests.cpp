/*
 * Checks the data configuration: the containers a new node starts with, the upgrade of an older
 * version, the refusal of duplicate keys and the combined list that puts the internal container
 * first. JSON text goes through Read, which parses it into a tree and maps the "data" section to a
 * node; the packaged config file takes the same path. Logs are captured where a message, or the
 * lack of one, is part of the expected result.
 */
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include "framework/kernel/LogCapture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Vantrel::Data::Configuration {
namespace {

// The text needs a top-level "data" object. The tests check the returned pointer before they use
// it.
std::shared_ptr<DataConfigNode> Read(std::string_view json) {
    auto tree = ::Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(json);
    ::Vantrel::Config::Config document(*tree);
    return document.GetDeserializedPropertyTree<DataConfigNode>("data");
}

TEST(DataConfigNode, ANewNodeHoldsTheLocalAndInternalContainers) {
    const DataConfigNode node;
    EXPECT_EQ(node.Key(), "data");
    EXPECT_EQ(node.version, 2);
    EXPECT_EQ(node.defaultDataContainerKey, "Local");
    EXPECT_EQ(node.defaultLocalDataContainerKey, "Local");
    ASSERT_EQ(node.dataContainers.size(), 1u);
    const DataContainerConfiguration& local = node.dataContainers[0];
    EXPECT_EQ(local.uniqueDataIdentifier, "0");
    EXPECT_TRUE(local.serializeOnThread);
    // CurrentDataContainerDefinition can return null, as the end of this test shows for a
    // default-built configuration, so it is checked before the next line reads through it.
    ASSERT_NE(local.CurrentDataContainerDefinition(), nullptr);
    EXPECT_EQ(local.CurrentDataContainerDefinition()->formatterTypeName,
              "Vantrel.Data.StringContainerToDictionaryProviderFormatter");
    EXPECT_EQ(node.internalDataContainer.key, "Internal");
    EXPECT_EQ(node.internalDataContainer.uniqueDataIdentifier, "-1");
    EXPECT_EQ(node.internalDataContainer.savingMode, SavingMode::ManualOnly);
    EXPECT_FALSE(node.internalDataContainer.CurrentDataContainerDefinition()->enableProfileSupport);
    EXPECT_EQ(node.internalDataContainer.CurrentDataContainerDefinition()->dataSerializerTypeName,
              "Vantrel.Data.Serialization.JsonDataSerializer");
    EXPECT_EQ(DataContainerConfiguration().CurrentDataContainerDefinition(), nullptr);
}

TEST(DataConfigNode, AVersionOneJsonDefinitionGetsTheJsonSerializerOnce) {
    // The input is at version 1 and names another serializer. The upgrade has to replace
    // "Some.Other" as well as raise the version to 2.
    auto node =
        Read(R"({"data":{"version":1,"dataContainers":[{"key":"Cloud","dataContainerDefinitionHistory":[
        {"providerTypeName":"Vantrel.Data.PrefsDataProvider","serializationFormat":1,
         "dataSerializerTypeName":"Some.Other"}]}]}})");
    ASSERT_TRUE(node);
    ASSERT_EQ(node->dataContainers.size(), 1u);
    EXPECT_EQ(node->defaultDataContainerKey, "Local"); // the default keys stay with the default list
    EXPECT_TRUE(node->UpgradeVersion());
    EXPECT_EQ(node->version, 2);
    EXPECT_EQ(node->dataContainers[0].CurrentDataContainerDefinition()->dataSerializerTypeName,
              "Vantrel.Data.Serialization.JsonDataSerializer");
    // The node is at version 2 by now, so a second call reports that it changed nothing.
    EXPECT_FALSE(node->UpgradeVersion());
}

// One list of container keys with the expected outcome. An empty message means that Validate must
// log nothing at all.
struct DuplicateCase {
    std::vector<std::string> keys;
    bool valid;
    std::string message;
};

class DataConfigNodeValidation : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DataConfigNodeValidation, DuplicatedKeysAreNamedOnceInOrder) {
    DataConfigNode node;
    // Removes the default "Local" container, so the node holds just the keys of the case.
    node.dataContainers.clear();
    for (const std::string& key : GetParam().keys) {
        DataContainerConfiguration container;
        container.key = key;
        node.dataContainers.push_back(container);
    }
    Testing::LogCapture log;
    const bool result = node.Validate();
    // Only the cases marked invalid check the return value; for the others the empty log is the
    // test.
    if (!GetParam().valid) {
        EXPECT_FALSE(result);
    }
    if (GetParam().message.empty()) {
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_TRUE(log.Contains(GetParam().message)) << ::testing::PrintToString(log.Texts());
    }
}

// The empty first argument gives the suite no prefix. In the first case A occurs three times and B
// twice, yet the message names each once, as "A, B". In the second, "Internal" stands in the
// ordinary list and no message is expected. In the third the unique B must stay out of the
// message.
INSTANTIATE_TEST_SUITE_P(
    , DataConfigNodeValidation,
    ::testing::Values(
        DuplicateCase{{"A", "B", "A", "B", "A"},
                      false,
                      "DataConfigNode: Data Container keys must be unique. Found duplicated "
                      "Data Container keys: A, B"},
        DuplicateCase{{"Internal", "Local"}, true, ""},
        DuplicateCase{
            {"B", "C", "C"},
            false,
            "DataConfigNode: Data Container keys must be unique. Found duplicated Data Container keys: C"}));

TEST(DataConfigNodeExtensions, EveryNodeGivesItsOwnCurrentList) {
    DataConfigNode first;
    // The result is the internal container followed by the node's own list in order, here 1 + 1 =
    // 2 entries.
    const auto all = DataConfigNodeExtensions::GetAllDataContainers(&first);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0].key, "Internal");
    EXPECT_EQ((*all)[1].key, "Local");
    // A node changed since (a remote patch before a restart) is read as it is now.
    first.dataContainers.push_back(DataConfigNode::DefaultLocalContainer());
    first.dataContainers.back().key = "Remote";
    // The list is asked for again, since the first result was made before "Remote" was added. A
    // result remembered for this node would still have two entries.
    const auto changed = DataConfigNodeExtensions::GetAllDataContainers(&first);
    ASSERT_EQ(changed->size(), 3u);
    EXPECT_EQ((*changed)[2].key, "Remote");
    DataConfigNode second;
    second.dataContainers.clear();
    // Even with its own list cleared a node gives one entry, the internal container. A null node
    // gives an empty list, not a null pointer.
    EXPECT_EQ(DataConfigNodeExtensions::GetAllDataContainers(&second)->size(), 1u);
    EXPECT_TRUE(DataConfigNodeExtensions::GetAllDataContainers(nullptr)->empty());
}

} // namespace
} // namespace Vantrel::Data::Configuration

namespace Vantrel::Data::Configuration {
namespace {

TEST(DataConfigNode, ThePackagedSectionHoldsTheDefaultContainers) {
    std::ifstream file(std::string(RACER_SOURCE_DIR) + "/content/Core/config.json");
    // The extra parentheses around the first iterator keep this line from being read as a function
    // declaration. A file that cannot be opened gives an empty text here, not an error.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The capture starts before the text is read, so a message logged while the section is mapped
    // fails the test.
    Testing::LogCapture log;
    auto node = Read(text);
    ASSERT_TRUE(node);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
    ASSERT_EQ(node->dataContainers.size(), 1u);
    EXPECT_EQ(node->dataContainers[0].key, "Local");
    EXPECT_EQ(node->internalDataContainer.savingMode, SavingMode::ManualOnly);
    EXPECT_FALSE(node->internalDataContainer.serializeOnThread);
    EXPECT_EQ(node->internalDataContainer.CurrentDataContainerDefinition()->dataSerializerTypeName,
              "Vantrel.Data.Serialization.JsonDataSerializer");
    // The packaged section must already be at the current version, which leaves the upgrade
    // nothing to do.
    EXPECT_FALSE(node->UpgradeVersion());
}

} // namespace
} // namespace Vantrel::Data::Configuration
