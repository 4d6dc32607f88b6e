/*
 * Checks schema generation from reflected types, the JSON document written from a schema, and the
 * attributes that add keywords to it. Limits and TrackConfig supply the fields: the generator
 * walks them into a Schema of type definitions and field definitions, and the document writer
 * turns that into text which is parsed again and queried by path. The attributes are also tested
 * directly, without a generator. Several expectations compare whole ordered lists, so adding or
 * moving a reflected field changes them.
 */
#include "framework/kernel/json/schema/JsonSchemaGenerator.h"

#include "engine/core/HideInInspectorAttribute.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonTestTypes.h"
#include "framework/kernel/json/schema/ArraySchemaTypeDefinition.h"
#include "framework/kernel/json/schema/ComplexSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/EnumSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/JsonAlgorithmDeviationAttribute.h"
#include "framework/kernel/json/schema/JsonAlgorithmMaximumAttribute.h"
#include "framework/kernel/json/schema/JsonAlgorithmMinimumAttribute.h"
#include "framework/kernel/json/schema/JsonAlgorithmPercentageDeviationAttribute.h"
#include "framework/kernel/json/schema/JsonDescriptionAttribute.h"
#include "framework/kernel/json/schema/JsonDisableRemoteChangesAttribute.h"
#include "framework/kernel/json/schema/JsonDisplayFidelityAttribute.h"
#include "framework/kernel/json/schema/JsonMaxLengthAttribute.h"
#include "framework/kernel/json/schema/JsonMaximumAttribute.h"
#include "framework/kernel/json/schema/JsonMinLengthAttribute.h"
#include "framework/kernel/json/schema/JsonMinimumAttribute.h"
#include "framework/kernel/json/schema/JsonMultipleOfAttribute.h"
#include "framework/kernel/json/schema/JsonPatternAttribute.h"
#include "framework/kernel/json/schema/JsonSchemaDocument.h"
#include "framework/kernel/json/schema/JsonTextAreaAttribute.h"
#include "framework/kernel/json/schema/JsonTitleAttribute.h"
#include "framework/kernel/json/schema/JsonUniqueItemsAttribute.h"
#include "framework/kernel/json/schema/SchemaTypes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace SchemaTests {

using namespace Vantrel::Serialization::JsonSchema;

// Serves both as the base of TrackConfig and as the element type of its stages, so its fields are
// reached by two routes in one schema.
struct Limits {
    float speed = 1.0f;
    int laps = 3;
    std::string code = "A1";
    std::vector<std::string> tags;
    int hidden = 0;
    JsonTests::Gear gear = JsonTests::Gear::Park;
};

// Adds the field kinds Limits lacks: a pointer to an abstract type, a list of objects and a
// two-dimensional array.
struct TrackConfig : Limits {
    std::unique_ptr<JsonTests::Motor> motor;
    std::vector<Limits> stages;
    Engine::Array<float, 2> heights;
    TrackConfig* self = nullptr; // not reflected: left out
};

// The order of the entries is the order in which the tests expect the properties. A second
// argument of true makes a limit exclusive, so speed has an inclusive minimum of 0 and an
// exclusive maximum of 300.
ENGINE_REFLECT(Limits, "SchemaTests.Limits",
               FIELD_ATTR(speed, JsonMinimumAttribute(0.0f), JsonMaximumAttribute(300.0f, true),
                          JsonMultipleOfAttribute(0.5f), JsonAlgorithmDeviationAttribute(2.0f)),
               FIELD_ATTR(laps, JsonTitleAttribute("Laps"),
                          JsonDisplayFidelityAttribute(DisplayFidelityLevel::Basic),
                          JsonDisableRemoteChangesAttribute()),
               FIELD_ATTR(code, JsonMinLengthAttribute(1), JsonMaxLengthAttribute(8),
                          JsonPatternAttribute("^[A-Z]\\d$"), JsonDescriptionAttribute("The track's code"),
                          JsonTextAreaAttribute()),
               FIELD_ATTR(tags, JsonUniqueItemsAttribute()),
               FIELD_ATTR(hidden, Engine::HideInInspectorAttribute()), FIELD(gear));
ENGINE_REFLECT_BASES(TrackConfig, "SchemaTests.TrackConfig", BASES(Limits), FIELD(motor), FIELD(stages),
                     FIELD(heights));

namespace {

using Vantrel::Serialization::Json::ArraySchemaTypeDefinition;
using Vantrel::Serialization::Json::ComplexSchemaTypeDefinition;
using Vantrel::Serialization::Json::EnumSchemaTypeDefinition;
using Vantrel::Serialization::Json::JsonSchemaDocument;
using Vantrel::Serialization::Json::JsonSchemaGenerator;
using Vantrel::Serialization::Json::Schema;
using Vantrel::Serialization::Json::SchemaTypes;

// Types are expected in the order the fields first meet them: the root, then float from speed, int
// from laps, string from code. The later int of hidden adds nothing. Motor is abstract and absent,
// with Electric and Petrol in its place.
TEST(JsonSchemaGenerator, DescribesEveryTypeAFieldCanHoldOnce) {
    const Schema schema = JsonSchemaGenerator::Generate(*Engine::TypeOf<TrackConfig>());
    ASSERT_NE(schema.fields.Find("TrackConfig"), nullptr);
    std::vector<std::string> references;
    // The references are copied into a vector because the comparison covers their order as well as
    // their presence.
    for (const auto& [reference, definition] : schema.types)
        references.push_back(reference);
    EXPECT_EQ(references,
              (std::vector<std::string>{"TrackConfig", "float", "int", "string", "List<string>", "Gear",
                                        "Electric", "Petrol", "List<Limits>", "Limits", "float[]"}));
    EXPECT_EQ(schema.GetTypeDefinitionForRef("float")->type, SchemaTypes::Decimal);
    EXPECT_EQ(schema.GetTypeDefinitionForRef("int")->type, SchemaTypes::Integer);
    EXPECT_EQ(schema.GetTypeDefinitionForRef("string")->type, SchemaTypes::String);

    // The cast gives null both for a missing definition and for one of another kind, so the single
    // assertion below covers both.
    const auto* gear = dynamic_cast<const EnumSchemaTypeDefinition*>(schema.GetTypeDefinitionForRef("Gear"));
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->insertType, "integer");
    // Values are found by enumerator name and hold the number as text, while insertType says that
    // an integer is what goes into the data.
    EXPECT_EQ(*gear->values.Find("Second"), "2");

    const auto* list =
        dynamic_cast<const ArraySchemaTypeDefinition*>(schema.GetTypeDefinitionForRef("List<Limits>"));
    ASSERT_NE(list, nullptr);
    // The list names its element type by reference id instead of repeating the definition, which
    // lets Limits be described once for both uses.
    EXPECT_EQ(list->element.possibleTypesId, std::vector<std::string>{"Limits"});
}

TEST(JsonSchemaGenerator, ListsFieldsBaseFirstWithTheirTypesAndMarks) {
    const Schema schema = JsonSchemaGenerator::Generate(*Engine::TypeOf<TrackConfig>());
    const auto* config = dynamic_cast<const ComplexSchemaTypeDefinition*>(
        schema.GetTypeDefinition(Engine::TypeOf<TrackConfig>()));
    ASSERT_NE(config, nullptr);
    // The registered name, namespace included, is followed by a comma and the name of the test
    // module, so renaming either one breaks this text.
    EXPECT_EQ(config->assemblyType, "SchemaTests.TrackConfig, framework_tests");
    std::vector<std::string> names;
    for (const auto& [name, field] : config->properties)
        names.push_back(name);
    // Six names from Limits come first, then the three that TrackConfig adds. The hidden field is
    // in the list as well: its attribute sets a flag and does not drop the field.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "laps", "code", "tags", "hidden", "gear", "motor",
                                               "stages", "heights"}));
    const auto* motor = schema.GetFieldDefinition("motor", Engine::TypeOf<TrackConfig>());
    ASSERT_NE(motor, nullptr);
    // No attribute on motor asks for this mark, so it has to follow from the field's type, a
    // pointer to an abstract class.
    EXPECT_TRUE(motor->isGeneric);
    EXPECT_EQ(motor->possibleTypesId, (std::vector<std::string>{"Electric", "Petrol"}));
    EXPECT_TRUE(schema.GetFieldDefinition("hidden", Engine::TypeOf<TrackConfig>())->hideInInspector);
    EXPECT_EQ(schema.GetFieldDefinition("laps", Engine::TypeOf<TrackConfig>())->title, "Laps");
    // Without a title attribute the field's own name serves as its title; laps above shows the
    // attribute taking over.
    EXPECT_EQ(schema.GetFieldDefinition("speed", Engine::TypeOf<TrackConfig>())->title, "speed");
}

// Goes the whole way from type to schema to text and back to a tree. Looking keywords up by path
// keeps the test independent of their order and of the document's layout.
TEST(JsonSchemaDocument, WritesTheKeywordsOfTheSchemaAttributes) {
    const std::string document =
        JsonSchemaDocument::Write(JsonSchemaGenerator::Generate(*Engine::TypeOf<TrackConfig>()));
    // It is JSON the framework reads.
    const auto tree = Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(document);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetProperty("$ref")->Value(), "#/definitions/TrackConfig");
    const auto speed = tree->GetPropertyTree("definitions/TrackConfig/properties/speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetProperty("minimum")->Value(), "0");
    // The exclusive flag changes the keyword itself: the 300 is found under "exclusiveMaximum",
    // not beside a separate boolean. Whole floats are written without a decimal point.
    EXPECT_EQ(speed->GetProperty("exclusiveMaximum")->Value(), "300");
    EXPECT_EQ(speed->GetProperty("multipleOf")->Value(), "0.5");
    EXPECT_EQ(speed->GetProperty("algorithmDeviation")->Value(), "2");
    const auto laps = tree->GetPropertyTree("definitions/TrackConfig/properties/laps");
    EXPECT_EQ(laps->GetProperty("title")->Value(), "Laps");
    // The level is written as its number, not its name: Basic comes out as 3.
    EXPECT_EQ(laps->GetProperty("displayFidelityLevel")->Value(), "3");
    EXPECT_EQ(laps->GetProperty("disableRemoteChanges")->Value(), "true");
    const auto code = tree->GetPropertyTree("definitions/TrackConfig/properties/code");
    // The pattern's backslash must be escaped in the document and restored by the reader, so this
    // value passes only if both sides agree.
    EXPECT_EQ(code->GetProperty("pattern")->Value(), "^[A-Z]\\d$");
    EXPECT_EQ(code->GetProperty("maxLength")->Value(), "8");
    EXPECT_EQ(tree->GetProperty("definitions/TrackConfig/properties/tags/uniqueItems")->Value(), "true");
    EXPECT_EQ(tree->GetProperty("definitions/Gear/type")->Value(), "enum");
    EXPECT_EQ(tree->GetProperty("definitions/float[]/items/allOf/0/$ref")->Value(), "#/definitions/float");
    // With several possible types the references stand under "anyOf" in the order of
    // possibleTypesId, which puts Petrol at index 1. The single element type of float[] stands
    // under "allOf" instead.
    EXPECT_EQ(tree->GetProperty("definitions/TrackConfig/properties/motor/anyOf/1/$ref")->Value(),
              "#/definitions/Petrol");
}

// The keyword pointer does not own its attribute, so the attribute has to outlive the test run.
struct KeywordCase {
    const char* label;
    const IJsonSchemaKeyword* keyword;
    const char* name;
    const char* value;
};

// GoogleTest finds this overload through the argument's namespace and prints the label; otherwise
// it would dump the struct's bytes, pointer values included.
void PrintTo(const KeywordCase& value, std::ostream* out) {
    *out << value.label;
}

class Keywords : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(Keywords, NameTheSchemaPropertyTheyStand) {
    EXPECT_EQ(GetParam().keyword->SchemaPropertyName(), GetParam().name);
    EXPECT_EQ(GetParam().keyword->SchemaPropertyValue(), GetParam().value);
}

// These stand at namespace scope because the cases below keep their addresses; as locals they
// would be gone when the tests run.
const JsonMaximumAttribute maximum(10.5f);
const JsonMaximumAttribute exclusiveMaximum(10.5f, true);
const JsonMinimumAttribute exclusiveMinimum(-1.0f, true);
const JsonAlgorithmMaximumAttribute algorithmMaximum(4.0f, true);
const JsonAlgorithmMinimumAttribute algorithmMinimum(1.0f);
const JsonAlgorithmPercentageDeviationAttribute percentage(12.5f);
const JsonTitleAttribute title("Say \"hi\"");

// The expected value is JSON text ready to be placed after the name. Numbers therefore stand bare,
// while the title carries its own quotes and has its inner ones escaped.
INSTANTIATE_TEST_SUITE_P(
    , Keywords,
    ::testing::Values(KeywordCase{"Maximum", &maximum, "maximum", "10.5"},
                      KeywordCase{"ExclusiveMaximum", &exclusiveMaximum, "exclusiveMaximum", "10.5"},
                      KeywordCase{"ExclusiveMinimum", &exclusiveMinimum, "exclusiveMinimum", "-1"},
                      KeywordCase{"AlgorithmMaximum", &algorithmMaximum, "algorithmExclusiveMaximum", "4"},
                      KeywordCase{"AlgorithmMinimum", &algorithmMinimum, "algorithmMinimum", "1"},
                      KeywordCase{"Percentage", &percentage, "algorithmPercentageDeviation", "12.5"},
                      KeywordCase{"Title", &title, "title", R"("Say \"hi\"")"}));

// A maximum suits number fields, whole or fractional, but not strings. With no type given, a
// minimum is refused while a multiple-of passes, and a step of 0 is refused even on a float.
TEST(JsonSchemaAttributes, ValidateTheFieldTypesTheySuit) {
    EXPECT_TRUE(maximum.Validate(Engine::TypeOf<float>()));
    EXPECT_TRUE(maximum.Validate(Engine::TypeOf<std::uint8_t>()));
    EXPECT_FALSE(maximum.Validate(Engine::TypeOf<std::string>()));
    EXPECT_FALSE(JsonMinimumAttribute().Validate(nullptr));
    EXPECT_TRUE(JsonMultipleOfAttribute(0.25f).Validate(nullptr));
    EXPECT_FALSE(JsonMultipleOfAttribute(0.0f).Validate(Engine::TypeOf<float>()));
    const JsonPatternAttribute pattern("x");
    // The remaining checks pin the defaults of an attribute that was given only a pattern: red as
    // its colour, the label passed through unchanged and no custom attributes.
    EXPECT_EQ(pattern.newColor, Engine::Color::red());
    EXPECT_EQ(pattern.BuildLabel("Code"), "Code");
    EXPECT_TRUE(pattern.customAttributesList.empty());
}

} // namespace
} // namespace SchemaTests
