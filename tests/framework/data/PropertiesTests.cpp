/*
 * Checks how one Properties registry hands out typed observables and tracks the container each
 * belongs to. The fixture initializes it with containers "Y" and "X"; each test then asks for
 * values, or feeds in loaded records, and compares the observable, its PropertyData record and the
 * log. A log capture has to exist before the call whose message it checks.
 */
#include "framework/data/Properties.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include "framework/kernel/LogCapture.h"

#include <gtest/gtest.h>

namespace Vantrel::Data {
namespace {

using Configuration::DataConfigNode;
using Configuration::DataContainerConfiguration;

class PropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto node = std::make_shared<DataConfigNode>();
        DataContainerConfiguration cloud;
        cloud.key = "Y";
        // Listing "pinned" under "Y" ties the key to that container. "X" lists nothing, so a
        // request can name it as the wrong place.
        cloud.propertiesDefinitions.push_back({"pinned", {"A.Converter", "B.Converter"}});
        node->dataContainers.push_back(cloud);
        DataContainerConfiguration other;
        other.key = "X";
        node->dataContainers.push_back(other);
        properties.Initialize(node);
    }

    Properties properties;
};

TEST_F(PropertiesTest, AKeyFirstAskedAsIntIsNotHandedOutAsString) {
    auto coins = properties.GetProperty<std::int32_t>("coins", 5);
    ASSERT_TRUE(coins);
    // Moves the value off the default of 5, so that the 7 read at the end proves the refused
    // string request left the same object in place.
    coins->SetValue(7);
    Testing::LogCapture log;
    EXPECT_EQ(properties.GetProperty<std::string>("coins", std::string("x")), nullptr);
    EXPECT_TRUE(log.Contains("Property with Key 'coins' was already created with different type "
                             "'Vantrel.SmartProperty`1[[System.Int32, mscorlib]]'."))
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(properties.GetProperty<std::int32_t>("coins"), coins);
    EXPECT_EQ(coins->Value(), 7);
    EXPECT_EQ(properties.GetPropertyValueType("coins"), Engine::TypeOf<std::int32_t>());
}

TEST_F(PropertiesTest, AKeyPinnedToAContainerLivesThereWhateverTheRequestSays) {
    Testing::LogCapture log;
    auto pinned = properties.GetProperty<bool>("pinned", false, std::string("X"));
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(log.Contains(
        "Trying to get property 'pinned' from container 'X', but it is configured in Data Config "
        "with container 'Y'. Container 'Y' will be used for this property."));
    const auto record = properties.GetPropertyData("pinned");
    EXPECT_EQ(record->CurrentDataContainerKey(), "Y");
    EXPECT_EQ(record->version, 2u); // one per configured converter
    // The property is counted under the container that holds it, not under the one the request
    // named.
    EXPECT_EQ(properties.GetProperties("Y").size(), 1u);
    EXPECT_TRUE(properties.GetProperties("X").empty());
}

TEST_F(PropertiesTest, AnUnknownContainerGivesAPropertyThatIsNeverSaved) {
    Testing::LogCapture log;
    auto loose = properties.GetProperty<std::int32_t>("loose", 1, std::string("Nowhere"));
    ASSERT_TRUE(loose);
    EXPECT_FALSE(properties.GetPropertyData("loose")->CurrentDataContainerKey().has_value());
    EXPECT_TRUE(
        log.Contains("Attempting to GetProperty 'loose' from data container 'Nowhere', but 'Nowhere' is not "
                     "valid data container. Property will not be saved."));
}

TEST_F(PropertiesTest, LoadedDataReachesTheObservableAlreadyHandedOut) {
    // This pointer is taken before the load. Loaded data must be written into this object, because
    // callers keep it and subscribe to it; a replacement object would leave them with "en".
    auto language = properties.GetProperty<std::string>("localeLang", std::string("en"));
    int changes = 0;
    language->ValueChanged() += [&](const std::string&) { ++changes; };
    auto loaded = std::make_shared<PropertyData>();
    loaded->Key = "localeLang";
    loaded->LoadingDataContainerKey = "Local";
    loaded->SetProperty(std::make_shared<SmartProperty<std::string>>("fi"));
    properties.SetPropertyData(loaded);
    EXPECT_EQ(language->Value(), "fi");
    EXPECT_EQ(changes, 1);
    // Applying the same record again brings no new value, so subscribers must not be called a
    // second time.
    properties.SetPropertyData(loaded);
    EXPECT_EQ(changes, 1);
}

TEST_F(PropertiesTest, ALoadedRecordAskedForFromAnotherContainerIsMoved) {
    auto loaded = std::make_shared<PropertyData>();
    loaded->Key = "best";
    // Only the loading side is filled in, as for a record read from "Local" that nobody has asked
    // for yet. The request for "X" below then marks both containers as touched by the move: one
    // loses the record and the other gains it.
    loaded->LoadingDataContainerKey = "Local";
    loaded->LoadingTag = "g";
    loaded->SetProperty(std::make_shared<SmartProperty<std::int32_t>>(3));
    properties.SetPropertyData(loaded);
    EXPECT_TRUE(properties.GetProperty<std::int32_t>("best", 0, std::string("X")));
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("X"));
    EXPECT_TRUE(properties.WasPropertyMovedToOrFromContainer("Local"));
    EXPECT_EQ(loaded->Tag(), "g"); // an empty request tag falls back to the loading tag
    EXPECT_FALSE(properties.RemoveProperty("absent"));
    EXPECT_TRUE(properties.RemoveProperty("best"));
}

} // namespace
} // namespace Vantrel::Data
