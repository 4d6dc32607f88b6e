/*
 * Fixes the exact text that JsonSerializer writes for the sample types in JsonTests, and some of
 * the ways back from it. Many tests compare the whole string, so field order, number formats and
 * nulls are part of what they hold fast. Members of an abstract type name their concrete type in
 * core_InstanceType. A Node can also keep such members as a tree with core_InstanceValue leaves,
 * the form that FillGenericDataForObject produces and LegacyGenericDataConverter builds from a
 * flat node list.
 */
#include "framework/kernel/json/JsonSerializer.h"

#include "framework/kernel/LogCapture.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonTestTypes.h"
#include "framework/kernel/json/JsonUtility.h"
#include "framework/kernel/json/LegacyGenericDataConverter.h"
#include "framework/kernel/json/SerializeToJsonAsStringAttribute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace JsonTests;
using Vantrel::PropertyTree;
using Vantrel::Serialization::Json::Json;
using Vantrel::Serialization::Json::JsonSerializationArgs;
using Vantrel::Serialization::Json::JsonSerializer;

// Fills the grid through a flat index with 1 to 6. The serializer writes it row by row as
// [[1,2,3],[4,5,6]], so index 3, holding 4, starts the second row.
Record FilledRecord() {
    Record record;
    for (int i = 0; i < 6; ++i)
        record.grid[static_cast<std::size_t>(i)] = i + 1;
    return record;
}

TEST(JsonSerializer, WritesPublicFieldsAndMarkedPrivateOnes) {
    EXPECT_EQ(JsonSerializer::Serialize(Plain{}), R"({"a":1,"b":"x"})");
    EXPECT_EQ(JsonSerializer::Serialize(Marked{}), R"({"a":1,"b":"x","c":3})");
    EXPECT_EQ(JsonSerializer::Serialize(Hidden{}), R"({"a":1})");
}

TEST(JsonSerializer, GenericDataWithoutAProviderLeavesNoStrayComma) {
    Vantrel::Testing::LogCapture log;
    // The members around middle cannot be written and are dropped with a log line. Separators must
    // follow the members really written, or the text would not parse below.
    const std::string text = JsonSerializer::Serialize(Unprovided{});
    EXPECT_EQ(text, R"({"middle":2})");
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.text.starts_with("Could not serialize generic data of the");
    }));
    const auto tree = Json::GetPropertyTreeFromJson(text);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetProperty("middle")->Value(), "2");
    EXPECT_EQ(tree->Properties().Count(), 1u);
}

TEST(JsonSerializer, EscapesMemberNamesSoTheyParseBack) {
    const std::string text = JsonSerializer::Serialize(OddNames{});
    EXPECT_EQ(text, R"({"say \"hi\"":1,"back\\slash":2})");
    const auto tree = Json::GetPropertyTreeFromJson(text);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->GetProperty("say \"hi\""));
    EXPECT_EQ(tree->GetProperty("say \"hi\"")->Value(), "1");
    ASSERT_TRUE(tree->GetProperty("back\\slash"));
    EXPECT_EQ(tree->GetProperty("back\\slash")->Value(), "2");
    const auto read = Json::DeserializeFromString<OddNames>(R"({"say \"hi\"":5,"back\\slash":6})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->quoted, 5);
    EXPECT_EQ(read->slashed, 6);
}

TEST(JsonSerializer, WritesTheMostDerivedFieldsFirst) {
    EXPECT_EQ(JsonSerializer::Serialize(DerivedRecord{}), R"({"own1":2,"base1":1})");
}

// The float third has seven significant digits and thirdDouble fifteen; large and small switch to
// exponents. NaN is written bare. The letter goes out as its code 65, and integer map keys become
// quoted names. One day, one hour, one minute and 1.5 seconds give 1.01:01:01.5000000. The fields
// namedGear and quotedFlag are text because of the attribute that the exclusion test further down
// filters on.
TEST(JsonSerializer, FormatsEveryKindOfFieldInTheInvariantForms) {
    EXPECT_EQ(
        JsonSerializer::Serialize(FilledRecord()),
        R"({"count":7,"name":"car \"one\"","tenth":0.1,"third":0.3333333,"notANumber":NaN,)"
        R"("thirdDouble":0.333333333333333,"large":1.234568E+08,"small":1E-05,"gear":2,)"
        R"("namedGear":"First","mood":"Angry","n":5,"flag":true,"quotedFlag":"true","letter":65,)"
        R"("when":"2024-03-01T12:30:45","span":"1.01:01:01.5000000","grid":[[1,2,3],[4,5,6]],"empty":[],)"
        R"("scores":{"k1":1,"k2":2},"names":{"1":"a","2":"b"},"_secret":42,"_marked":8})");
}

TEST(JsonSerializer, DatesLeaveOutTheFractionOfTheirSecond) {
    Record record = FilledRecord();
    record.when = Engine::MakeDateTime(2024, 3, 1, 12, 30, 45, 678);
    EXPECT_NE(JsonSerializer::Serialize(record).find(R"("when":"2024-03-01T12:30:45")"), std::string::npos);
}

TEST(JsonSerializer, KeysAndNullsAtTheTop) {
    // With a key the result is a fragment, a name and its value, and not a complete document.
    EXPECT_EQ(JsonSerializer::Serialize(Hidden{}, "h"), R"("h":{"a":1})");
    const Plain* none = nullptr;
    EXPECT_EQ(JsonSerializer::Serialize(none), "null");
    EXPECT_EQ(JsonSerializer::Serialize(3.5), "3.5");
    EXPECT_EQ(JsonSerializer::Serialize(std::string("a\nb")), R"("a\nb")");
}

TEST(JsonSerializer, AbstractFieldsNameTheirConcreteTypeFirst) {
    Vehicle vehicle;
    vehicle.motor = std::make_unique<Electric>();
    vehicle.spares.push_back(std::make_unique<Petrol>());
    // An empty slot is written as null and not skipped, so the later entries of a list keep their
    // index.
    vehicle.spares.push_back(nullptr);
    EXPECT_EQ(
        JsonSerializer::Serialize(vehicle),
        R"({"motor":{"core_InstanceType":"JsonTests.Electric, framework_tests","cells":4,"weight":100},)"
        R"("spares":[{"core_InstanceType":"JsonTests.Petrol, framework_tests","cylinders":6,"weight":100},)"
        R"(null],"shared":null})");
}

TEST(JsonSerializer, APolymorphicTopValueIsWrittenAsItsOwnType) {
    const Petrol petrol;
    const Motor& motor = petrol;
    // Unlike an abstract field, the top value gets no core_InstanceType, although it is passed as
    // a Motor.
    EXPECT_EQ(JsonSerializer::Serialize(motor), R"({"cylinders":6,"weight":100})");
}

TEST(JsonSerializer, ACycleIsCutWithNullAndLogged) {
    auto first = std::make_shared<Link>();
    first->id = 1;
    first->next = std::make_shared<Link>();
    first->next->id = 2;
    first->next->next = first;
    Vantrel::Testing::LogCapture log;
    // The second link points back to the first, which is still being written, so null takes its
    // place. The logged path next/next is the way from the top object to that spot.
    EXPECT_EQ(JsonSerializer::Serialize(*first), R"({"id":1,"next":{"id":2,"next":null}})");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "A cycle of objects reaches the JsonTests.Link at 'next/next' again; null is "
              "written there");
    // The two links own each other through shared pointers and would never be freed without this.
    first->next->next.reset(); // let the links go
}

TEST(JsonSerializer, TreesAndCustomObjectsWriteTheirOwnTrees) {
    Holder holder;
    holder.data = Json::GetPropertyTreeFromJson(R"({"k":"v","list":[1,2]})");
    holder.custom.text = "mine";
    EXPECT_EQ(JsonSerializer::Serialize(holder), R"({"data":{"k":"v","list":[1,2]},"custom":{"t":"mine"}})");
}

TEST(JsonSerializer, ExcludedAttributeClassesLeaveTheirFieldsOut) {
    JsonSerializationArgs args;
    args.dontSerializeFieldAttributesTypes = {
        typeid(Vantrel::Serialization::Json::SerializeToJsonAsStringAttribute)};
    const std::string json = JsonSerializer::Serialize(FilledRecord(), {}, args);
    EXPECT_EQ(json.find("namedGear"), std::string::npos);
    EXPECT_EQ(json.find("quotedFlag"), std::string::npos);
    EXPECT_NE(json.find(R"("flag":true)"), std::string::npos);
    // The caller's args give access to the same text that was returned.
    EXPECT_EQ(*args.builder, json);
}

TEST(JsonSerializer, ConfigurationNodesWriteAbstractFieldsFromTheirGenericData) {
    Node node;
    // The node has no motor object, so its text comes from this tree. The leaf "8" is written as
    // the number 8, and weight is missing from the output because the tree has none.
    node.tree = Json::GetPropertyTreeFromJson(
        R"({"motor":{"core_InstanceType":"JsonTests.Petrol, framework_tests","cylinders":{"core_InstanceValue":"8"}},)"
        R"("generic":{"core_InstanceValue":"12"}})");
    EXPECT_EQ(JsonSerializer::Serialize(node),
              R"({"plain":1,"motor":{"core_InstanceType":"JsonTests.Petrol, framework_tests","cylinders":8},)"
              R"("generic":12})");
}

TEST(JsonSerializer, GenericDataIsFilledFromAnObjectAndWrittenBack) {
    Node node;
    node.motor = std::make_unique<Electric>();
    // Stores the object's generic members in node.tree. The field plain gets an empty entry there,
    // since its value is written from the field itself.
    JsonSerializer::FillGenericDataForObject(node, &node, *Engine::TypeOf<Node>());
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*node.tree),
              R"({"plain":{},"motor":{"core_InstanceType":"JsonTests.Electric, framework_tests",)"
              R"("cells":{"core_InstanceValue":"4"},"weight":{"core_InstanceValue":"100"}},)"
              R"("generic":{"core_InstanceValue":"0"}})");
    // With the object gone, the motor in the next output can only come from the tree.
    node.motor.reset();
    EXPECT_EQ(JsonSerializer::Serialize(node),
              R"({"plain":1,"motor":{"core_InstanceType":"JsonTests.Electric, framework_tests","cells":4,)"
              R"("weight":100},"generic":0})");
}

class LegacyData : public Vantrel::Serialization::Json::ILegacyGenericDataProvider {
public:
    std::vector<Vantrel::Serialization::Json::GenericObjectNode> roots;
    // The nodes that child references are looked up in by id; roots holds those where the
    // conversion starts.
    std::vector<Vantrel::Serialization::Json::GenericObjectNode> all;
    const std::vector<Vantrel::Serialization::Json::GenericObjectNode>& RootGenericObjects() const override {
        return roots;
    }
    const std::vector<Vantrel::Serialization::Json::GenericObjectNode>& GenericObjects() const override {
        return all;
    }
};

TEST(LegacyGenericDataConverter, TurnsTheNodeListIntoATree) {
    LegacyData data;
    // The unnamed child g3 gets the key 1, its zero-based place among the children of g1, and its
    // text [1,2] becomes an array with one value node per entry. The slash in outer/inner makes
    // two levels. Node g5 names itself as its child, so the conversion has to cut the loop and
    // leaves an empty object.
    data.all = {{"g1", "motor", "", "JsonTests.Petrol, framework_tests", {{"cylinders", "g2"}, {"", "g3"}}},
                {"g2", "", "8", "", {}},
                {"g3", "", "[1,2]", "", {}},
                {"g4", "outer/inner", "x", "System.String, mscorlib", {}},
                {"g5", "loop", "", "", {{"self", "g5"}}}};
    data.roots = {data.all[0], data.all[3], data.all[4]};
    Vantrel::Testing::LogCapture log;
    const auto tree =
        Vantrel::Serialization::Json::LegacyGenericDataConverter::ConvertLegacyGenericDataToContainer(data);
    EXPECT_EQ(
        Json::GetJsonFromPropertyTree(*tree),
        R"({"motor":{"core_InstanceType":"JsonTests.Petrol, framework_tests",)"
        R"("cylinders":{"core_InstanceValue":"8"},"1":[{"core_InstanceValue":"1"},{"core_InstanceValue":"2"}]},)"
        R"("outer":{"inner":{"core_InstanceValue":"x","core_InstanceType":"System.String, mscorlib"}},)"
        R"("loop":{}})");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(JsonUtility, FieldSupportFollowsWhatCanStoreThem) {
    using Vantrel::Serialization::Json::JsonUtility;
    using Vantrel::Serialization::Json::SerializationSupport;
    const Engine::TypeInfo* node = Engine::TypeOf<Node>();
    EXPECT_EQ(JsonUtility::GetSerializationSupportForField(*node->FindField("plain")),
              SerializationSupport::Engine);
    EXPECT_EQ(JsonUtility::GetSerializationSupportForField(*node->FindField("motor")),
              SerializationSupport::CoreGeneric);
    EXPECT_TRUE(JsonUtility::IsEngineSerializable(Engine::TypeOf<std::vector<Plain>>()));
    // A vector of plain objects is accepted, but a vector directly inside another is not.
    EXPECT_FALSE(JsonUtility::IsEngineSerializable(Engine::TypeOf<std::vector<std::vector<int>>>()));
    EXPECT_TRUE(JsonUtility::IsNotSupportedInGenericObjects(Engine::TypeOf<std::any>()));
    EXPECT_FALSE(JsonUtility::IsNotSupportedInGenericObjects(Engine::TypeOf<std::map<std::string, int>>()));
}

} // namespace
