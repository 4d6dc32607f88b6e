/*
 * Feeds JSON text to the deserializer and checks both the objects that come out and the messages
 * logged on the way. Most tests go through Read, which parses and fills a typed object; the later
 * ones call JsonDeserializer directly to reach single values, null arguments and the list of
 * allowed types. The Reading fixture captures the log for all of them, and three parameterized
 * suites build on it for tables of leaves, refused types and value conversions. A bad member
 * normally costs only that member: the object is still returned and the failure is seen in the
 * log.
 */
#include "framework/kernel/json/JsonDeserializer.h"

#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonTestTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace JsonTests;
using Vantrel::Serialization::Json::DeserializationArgs;
using Vantrel::Serialization::Json::Json;
using Vantrel::Serialization::Json::JsonDeserializer;
using Vantrel::Serialization::Json::JsonObjectType;
using Vantrel::Serialization::Json::JsonSerializer;
using Vantrel::Serialization::Json::StringNullTreatment;

// The default treatment is the value-initialized enumerator, under which a JSON null read into a
// string gives empty text, as the leaf table shows.
template <class T> std::shared_ptr<T> Read(std::string_view json, StringNullTreatment treatment = {}) {
    return Json::DeserializeFromString<T>(json, treatment);
}

// Parsing NaN and other unquoted words logs an error of the parser; the tests look at the reader's.
class Reading : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    bool Logged(const std::string& text) const { return log.Contains(text); }

    // GoogleTest builds a new fixture object for each test, so every test has a capture of its
    // own, already in place when SetUp runs.
    Vantrel::Testing::LogCapture log;
};

// Most members get a value of their own before writing, so that a member the reader skipped would
// show up as a difference. Those left alone, such as tenth, large and flag, travel with the values
// Record gives them.
TEST_F(Reading, ARecordReadsBackEqualToWhatWasWritten) {
    Record written;
    written.count = 11;
    written.name = "tab\there \"quoted\" \u00e9";
    written.gear = Gear::First;
    written.namedGear = Gear::Second;
    written.mood = Mood::Calm;
    written.aliased = -3;
    written.quotedFlag = false;
    written.letter = u'\u00e9';
    written.when = Engine::MakeDateTime(1999, 12, 31, 23, 59, 58);
    written.span = -Engine::TimeSpan(Engine::TicksPerSecond * 3);
    for (int i = 0; i < 6; ++i)
        written.grid[static_cast<std::size_t>(i)] = i * 10;
    written.empty = {4, 5};
    written.scores = {{"z", 26}};
    written.names = {{-1, "minus"}, {7, "seven"}};

    const std::string json = JsonSerializer::Serialize(written);
    const auto read = Read<Record>(json);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->count, written.count);
    EXPECT_EQ(read->name, written.name);
    EXPECT_EQ(read->tenth, written.tenth);
    // Seven (fifteen) significant digits are written, so a third reads back as the number of that text.
    EXPECT_EQ(read->third, 0.3333333f);
    // NaN compares unequal even to itself, so an equality check against the written value could
    // not pass.
    EXPECT_TRUE(std::isnan(read->notANumber));
    EXPECT_EQ(read->thirdDouble, 0.333333333333333);
    EXPECT_EQ(read->large, 123456800.0f);
    EXPECT_EQ(read->small, written.small);
    EXPECT_EQ(read->gear, written.gear);
    EXPECT_EQ(read->namedGear, written.namedGear);
    EXPECT_EQ(read->mood, written.mood);
    EXPECT_EQ(read->aliased, written.aliased);
    EXPECT_EQ(read->flag, written.flag);
    EXPECT_EQ(read->quotedFlag, written.quotedFlag);
    EXPECT_EQ(read->letter, written.letter);
    EXPECT_EQ(read->when, written.when);
    EXPECT_EQ(read->span, written.span);
    EXPECT_EQ(read->grid, written.grid);
    EXPECT_EQ(read->empty, written.empty);
    EXPECT_EQ(read->scores, written.scores);
    EXPECT_EQ(read->names, written.names);
    // Writing the object again must give the same text. Digits are lost only on the first write:
    // 0.3333333 is read from the text and is written as 0.3333333 again.
    EXPECT_EQ(JsonSerializer::Serialize(*read), json);

    // Private fields that take part are read too.
    const auto marked = Read<Record>(R"({"_secret":1,"_marked":2})");
    ASSERT_NE(marked, nullptr);
    // The test cannot name the private fields, so it looks for their values in the text written
    // from the object.
    EXPECT_NE(JsonSerializer::Serialize(*marked).find(R"("_secret":1,"_marked":2)"), std::string::npos);
}

// One JSON document with the three fields expected from it. The values -1, -1 and "unset" mean
// that the document did not touch the field, while 0 is what a failed conversion leaves in a
// number. So {"a":5.5} expects a to be 0 with a log line, and d still -1.
struct LeafCase {
    const char* json;
    StringNullTreatment treatment;
    int a;
    double d;
    std::string s;
    bool logged;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the JSON in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LeafCase& value, std::ostream* out) {
    *out << value.json;
}

// Reading already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Leaves : public Reading, public ::testing::WithParamInterface<LeafCase> {};

TEST_P(Leaves, ConvertByTheDeclaredType) {
    const LeafCase& leaf = GetParam();
    const auto read = Read<Numbers>(leaf.json, leaf.treatment);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->a, leaf.a);
    EXPECT_DOUBLE_EQ(read->d, leaf.d);
    EXPECT_EQ(read->s, leaf.s);
    // Any line in the log counts as logged. The message checks for an empty log first, because
    // Lines()[0] needs at least one entry.
    EXPECT_EQ(!log.Lines().empty(), leaf.logged) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// Integers accept outer blanks but no fraction or exponent, and 99999999999 is beyond the int
// limit of 2147483647. Doubles also take group separators, a currency sign, and a minus written as
// parentheses or at the end, so "(2.5)" and " 2.5- " both give -2.5. A null number becomes 0
// without a log line. The j delimiter is needed because the text itself contains )", which would
// end a plain raw string. The currency literal is split because the 3 after \xA4 would otherwise
// be taken as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    , Leaves,
    ::testing::Values(LeafCase{R"({"a":"5"})", {}, 5, -1, "unset", false},
                      LeafCase{R"({"a":5})", {}, 5, -1, "unset", false},
                      LeafCase{R"({"a":" -12 "})", {}, -12, -1, "unset", false},
                      LeafCase{R"({"a":5.5})", {}, 0, -1, "unset", true},
                      LeafCase{R"({"a":"1e3"})", {}, 0, -1, "unset", true},
                      LeafCase{R"({"a":"99999999999"})", {}, 0, -1, "unset", true},
                      LeafCase{R"({"d":"1,000.5"})", {}, -1, 1000.5, "unset", false},
                      LeafCase{R"j({"d":"(2.5)"})j", {}, -1, -2.5, "unset", false},
                      LeafCase{R"({"d":" 2.5- "})", {}, -1, -2.5, "unset", false},
                      LeafCase{R"({"d":"1.5E+3"})", {}, -1, 1500, "unset", false},
                      LeafCase{"{\"d\":\"\xC2\xA4"
                               "3.25\"}",
                               {},
                               -1,
                               3.25,
                               "unset",
                               false},
                      LeafCase{R"({"d":"1.2.3"})", {}, -1, 0, "unset", true},
                      LeafCase{R"({"s":null,"a":null})", {}, 0, -1, "", false},
                      LeafCase{R"({"s":"null"})", {}, -1, -1, "", false},
                      LeafCase{R"({"s":null})", StringNullTreatment::NullToString, -1, -1, "null", false},
                      LeafCase{R"({"x":1,"unknown":2,"s":"kept"})", {}, -1, -1, "kept", false}));

// NaN is given as a bare word and the infinity as quoted text, so both spellings are covered.
TEST_F(Reading, FloatingPointReadsNotANumberAndInfinities) {
    const auto read = Read<Numbers>(R"({"f":NaN,"d":"-Infinity"})");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::isnan(read->f));
    EXPECT_EQ(read->d, -INFINITY);
}

TEST_F(Reading, EnumerationsTakeNumbersAndExactNames) {
    EXPECT_EQ(Read<Numbers>(R"({"gear":2})")->gear, Gear::Second);
    EXPECT_EQ(Read<Numbers>(R"({"gear":"Second"})")->gear, Gear::Second);
    // This has to come before the failing read below, since the capture gathers lines over the
    // whole test.
    EXPECT_TRUE(log.Lines().empty());
    // A name in another letter case does not convert; the field keeps its value.
    EXPECT_EQ(Read<Numbers>(R"({"gear":"second"})")->gear, Gear::Park);
    EXPECT_TRUE(Logged("Can't parse and match type for field: gear with value 'second'"));
}

// Quoted numbers fill an optional, and the flag ignores blanks and letter case. A single character
// is taken as it stands, but "66" is read as a character code and gives B. Failed conversions
// leave 0 in the byte and the minimum date in when, and a null leaves the optional empty.
TEST_F(Reading, OtherScalarsUseTheirInvariantForms) {
    const auto read =
        Read<Numbers>(R"({"maybe":"4","flag":" TRUE ","letter":"Z","small":"300","when":"bad"})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->maybe, 4);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->letter, u'Z');
    EXPECT_EQ(read->small, 0); // out of range for a byte
    EXPECT_EQ(read->when, Engine::DateTimeMinValue());
    EXPECT_EQ(Read<Numbers>(R"({"letter":"66"})")->letter, u'B');
    EXPECT_FALSE(Read<Numbers>(R"({"maybe":null})")->maybe.has_value());
}

// The key second goes to the field of that name, and x reaches third although the names differ.
// The key n does not reach first, which stays 0.
TEST_F(Reading, MembersFindFieldsByNameBeforeAlias) {
    const auto read = Read<Aliases>(R"({"second":2,"x":3})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->first, 0);
    EXPECT_EQ(read->second, 2);
    EXPECT_EQ(read->third, 3);
    EXPECT_EQ(Read<Aliases>(R"({"n":1})")->first, 0);
}

TEST_F(Reading, ListsAndArraysKeepTheOrderOfTheirItems) {
    const auto read = Read<Collections>(
        R"({"list":[3,1,2],"array":[3,1,2],"grid":[[1,2],[3,4]],"jagged":[[1,2],[3,4,5]],)"
        R"("untyped":[1,{"k":2},null,"t"],"byNumber":{"1":"a","2":"b"},"lists":{"p":[1],"q":[]}})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(read->array, (Engine::Array<int>{3, 1, 2}));
    ASSERT_EQ(read->grid.GetLength(0), 2u);
    ASSERT_EQ(read->grid.GetLength(1), 2u);
    // Row comes before column: the first item of the second inner list is 3. The grid needs one
    // length per dimension, whereas jagged keeps inner arrays of two and three items.
    EXPECT_EQ(read->grid.At(1, 0), 3);
    ASSERT_EQ(read->jagged.Length(), 2u);
    EXPECT_EQ(read->jagged[1], (Engine::Array<int>{3, 4, 5}));
    // Leaves come before sub-trees; untyped scalars stay text and JSON null stays empty.
    ASSERT_EQ(read->untyped.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(read->untyped[0]), "1");
    EXPECT_FALSE(read->untyped[1].has_value());
    EXPECT_EQ(std::any_cast<std::string>(read->untyped[2]), "t");
    // Casting to a const reference avoids copying the map, and a different held type would throw
    // std::bad_any_cast. The object stood second in the JSON but comes last here, after the three
    // leaves.
    const auto& map = std::any_cast<const std::map<std::string, std::any>&>(read->untyped[3]);
    EXPECT_EQ(std::any_cast<std::string>(map.at("k")), "2");
    EXPECT_EQ(read->byNumber, (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
    EXPECT_EQ(read->lists.at("p"), std::vector<int>{1});
    EXPECT_TRUE(read->lists.at("q").empty());
}

// Keys are compared after conversion, so "1" and "01" both become 1 and the second is refused. The
// message shows the key as written, 01, not the number. The key x is no integer and is reported as
// a failed conversion instead.
TEST_F(Reading, ADuplicateDictionaryKeyIsLoggedAndTheFirstValueStays) {
    const auto read = Read<Collections>(R"({"byNumber":{"1":"a","01":"b","x":"c"}})");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Logged("An item with the same key has already been added. Key: 01"));
    EXPECT_TRUE(Logged("Can't parse and match type for field: key with value 'x'"));
    EXPECT_EQ(read->byNumber.at(1), "a");
}

// The type name is accepted with or without the part after the comma. Power shows whether the
// members were read as well: cylinders 2 gives 40, while the shared motor, whose tree has no such
// member, gives 120.
TEST_F(Reading, AConcreteTypeNamedByTheTreeFillsAnAbstractField) {
    const auto read = Read<Vehicle>(
        R"({"motor":{"core_InstanceType":"JsonTests.Electric, framework_tests","cells":9,"weight":7},)"
        R"("spares":[{"core_InstanceType":"JsonTests.Petrol","cylinders":2}],)"
        R"("shared":{"core_InstanceType":"JsonTests.Petrol, framework_tests"}})");
    ASSERT_NE(read, nullptr);
    const auto* electric = dynamic_cast<const Electric*>(read->motor.get());
    ASSERT_NE(electric, nullptr);
    EXPECT_EQ(electric->cells, 9);
    EXPECT_EQ(electric->weight, 7);
    ASSERT_EQ(read->spares.size(), 1u);
    EXPECT_EQ(read->spares[0]->Power(), 40);
    EXPECT_EQ(read->shared->Power(), 120);
    EXPECT_TRUE(log.Lines().empty());
}

// The fields are declared with the abstract motor type, so the concrete types can come back only
// if the writer put their names into the text.
TEST_F(Reading, AWrittenVehicleReadsBackWithItsConcreteTypes) {
    Vehicle vehicle;
    vehicle.motor = std::make_unique<Petrol>();
    vehicle.spares.push_back(std::make_unique<Electric>());
    const auto read = Read<Vehicle>(JsonSerializer::Serialize(vehicle));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(dynamic_cast<const Petrol*>(read->motor.get()), nullptr);
    ASSERT_EQ(read->spares.size(), 1u);
    EXPECT_NE(dynamic_cast<const Electric*>(read->spares[0].get()), nullptr);
}

// The label serves only to name the case in failure output; logged is the text that the captured
// log must contain.
struct RefusedCase {
    const char* label;
    const char* json;
    const char* logged;
};

void PrintTo(const RefusedCase& value, std::ostream* out) {
    *out << value.label;
}

class RefusedTypes : public Reading, public ::testing::WithParamInterface<RefusedCase> {};

// The vehicle itself must still be returned. Refusing the motor leaves that one pointer null and
// does not give up the whole object.
TEST_P(RefusedTypes, LeaveTheFieldAsItWasAndAreLogged) {
    const auto read = Read<Vehicle>(GetParam().json);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->motor, nullptr);
    EXPECT_TRUE(Logged(GetParam().logged))
        << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
}

// A registered type that is no motor has a message of its own. An unknown name ends in the same
// message as naming the abstract type, because the declared type is then the one that cannot be
// created. Plain text in place of an object counts as a failed conversion, even when the text
// happens to be the name of a concrete motor.
INSTANTIATE_TEST_SUITE_P(
    , RefusedTypes,
    ::testing::Values(
        RefusedCase{"UnrelatedRegisteredType",
                    R"({"motor":{"core_InstanceType":"JsonTests.Plain, framework_tests"}})",
                    "\"core_InstanceType\" names the type 'JsonTests.Plain, framework_tests', which is not a "
                    "JsonTests.Motor; the value is not read"},
        RefusedCase{"AbstractTypeItself", R"({"motor":{"core_InstanceType":"JsonTests.Motor"}})",
                    "Can't create an instance of JsonTests.Motor (abstract, or without a parameterless "
                    "constructor); the value is not read"},
        RefusedCase{"UnknownName", R"({"motor":{"core_InstanceType":"System.Diagnostics.Process, System"}})",
                    "Can't create an instance of JsonTests.Motor (abstract, or without a parameterless "
                    "constructor); the value is not read"},
        RefusedCase{"TextForAnObject", R"({"motor":"JsonTests.Electric"})",
                    "Can't parse and match type for field: motor with value 'JsonTests.Electric'"}));

// The callback records the value it finds, so valueSeen being 5 proves that the field was filled
// before the call, and the counter shows that it was not called twice.
TEST_F(Reading, TheCallbackRunsOnceAfterTheFields) {
    const auto read = Read<Finished>(R"({"value":5})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->callbacks, 1);
    EXPECT_EQ(read->valueSeen, 5);
}

TEST_F(Reading, TreesPassThroughAndCustomTypesReadThemselves) {
    const auto read = Read<Holder>(R"({"data":{"k":"v"},"custom":{"t":"x"}})");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->data, nullptr);
    EXPECT_EQ(read->data->GetProperty("k")->Value(), "v");
    EXPECT_EQ(read->custom.text, "read:x");

    const auto tree = Json::GetPropertyTreeFromJson(R"({"core_InstanceType":"JsonTests.Plain","a":1})");
    // Comparing shared pointers compares addresses, so the very same tree must be returned, not an
    // equal copy. Its core_InstanceType entry has no effect when a tree is what the caller asked
    // for.
    EXPECT_EQ(Json::DeserializeFromPropertyTree<Vantrel::PropertyTree>(tree), tree);
}

// Without a declared type an object becomes a map and an array becomes an Engine::Array, both
// holding std::any. Scalars keep their JSON text, so 1 is "1" and true is "true", and null is an
// empty std::any. The casts must name exactly these types.
TEST_F(Reading, UntypedTreesBecomeMapsAndListsOfText) {
    const auto map = Read<std::any>(R"({"a":1,"b":[true,null]})");
    ASSERT_NE(map, nullptr);
    const auto& entries = std::any_cast<const std::map<std::string, std::any>&>(*map);
    EXPECT_EQ(std::any_cast<std::string>(entries.at("a")), "1");
    const auto& list = std::any_cast<const Engine::Array<std::any>&>(entries.at("b"));
    ASSERT_EQ(list.Length(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(list[0]), "true");
    EXPECT_FALSE(list[1].has_value());
}

// A missing type or tree counts as a bad argument, while a null container is reported as not
// supported, so callers see two different exception types.
TEST_F(Reading, MissingTreesAndTypesGoToTheExceptionsPolicy) {
    Vantrel::Exceptions::Initialize(nullptr);
    EXPECT_THROW(JsonDeserializer::DeserializeFromPropertyTree(Engine::TypeOf<Numbers>(), nullptr),
                 Vantrel::ArgumentException);
    EXPECT_THROW(JsonDeserializer::DeserializeFromPropertyTree(nullptr, Json::GetPropertyTreeFromJson("{}")),
                 Vantrel::ArgumentException);
    EXPECT_THROW(JsonDeserializer::DeserializeFromContainer(nullptr, nullptr),
                 Vantrel::NotSupportedException);
}

// The type is held as a function pointer, so TypeOf is called inside the running test and not
// while the table is being built.
struct ParseCase {
    const Engine::TypeInfo* (*type)();
    const char* text;
    JsonObjectType jsonType;
    bool parsed;
};

void PrintTo(const ParseCase& value, std::ostream* out) {
    *out << '"' << value.text << '"';
}

class ValueTypes : public Reading, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ValueTypes, ReportWhetherTheTextConverts) {
    std::any value;
    EXPECT_EQ(
        JsonDeserializer::TryParseValueType(GetParam().type(), GetParam().text, value, GetParam().jsonType),
        GetParam().parsed);
}

// The rows sit at the edges of each type: -128 is the lowest signed byte, -1 is below an unsigned
// integer, and 1e39 is above the largest float, about 3.4e38. A leading sign is accepted, a blank
// between digits is not. Plain is a class, not a value type, and still reports true; the next test
// shows that the value is then empty.
INSTANTIATE_TEST_SUITE_P(
    , ValueTypes,
    ::testing::Values(ParseCase{&Engine::TypeOf<int>, "+7", JsonObjectType::Number, true},
                      ParseCase{&Engine::TypeOf<int>, "7 7", JsonObjectType::String, false},
                      ParseCase{&Engine::TypeOf<std::uint32_t>, "-1", JsonObjectType::Number, false},
                      ParseCase{&Engine::TypeOf<std::int8_t>, "-128", JsonObjectType::Number, true},
                      ParseCase{&Engine::TypeOf<float>, "1e39", JsonObjectType::Number, false},
                      ParseCase{&Engine::TypeOf<double>, ".5", JsonObjectType::Number, true},
                      ParseCase{&Engine::TypeOf<bool>, "yes", JsonObjectType::String, false},
                      ParseCase{&Engine::TypeOf<Engine::TimeSpan>, "1.02:03:04", JsonObjectType::String,
                                true},
                      ParseCase{&Engine::TypeOf<Gear>, "7", JsonObjectType::Number, true},
                      ParseCase{&Engine::TypeOf<Plain>, "x", JsonObjectType::String, true}));

// What a failure leaves behind depends on the type: an int gives 0, but an enumeration hands back
// the text it could not match. The same std::any is used throughout, so the check after Plain also
// shows that the earlier 0 was cleared. A kind outside JsonObjectType throws even though "1" would
// convert.
TEST_F(Reading, ValueTypesGiveTheirFailureValue) {
    std::any value;
    EXPECT_FALSE(
        JsonDeserializer::TryParseValueType(Engine::TypeOf<int>(), "5.5", value, JsonObjectType::Number));
    EXPECT_EQ(std::any_cast<int>(value), 0);
    EXPECT_TRUE(
        JsonDeserializer::TryParseValueType(Engine::TypeOf<Plain>(), "x", value, JsonObjectType::Object));
    EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(JsonDeserializer::TryParseValueType(Engine::TypeOf<Gear>(), "Reverse", value,
                                                     JsonObjectType::String));
    EXPECT_EQ(std::any_cast<std::string>(value), "Reverse");
    EXPECT_THROW(JsonDeserializer::TryParseValueType(Engine::TypeOf<int>(), "1", value,
                                                     static_cast<JsonObjectType>(9)),
                 Vantrel::ArgumentOutOfRangeException);
    // Unlike TryParseValueType, this call returns the value itself, so a failure shows only as the
    // zero of the type and a log line carrying the given name.
    EXPECT_EQ(std::any_cast<double>(JsonDeserializer::GetSerializedValue(Engine::TypeOf<double>(), "x",
                                                                         "name", JsonObjectType::String)),
              0.0);
    EXPECT_TRUE(Logged("Can't parse and match type for field: name with value 'x'"));
}

} // namespace

namespace {

TEST_F(Reading, AnUntypedPlaceCreatesNoTypeTheDocumentNames) {
    const auto map =
        Read<std::any>(R"({"core_InstanceType":"JsonTests.Petrol, framework_tests","cylinders":2})");
    ASSERT_NE(map, nullptr);
    // The pointer form of any_cast gives null on another type instead of throwing, so the
    // assertion below can print the type that was held.
    const auto* entries = std::any_cast<std::map<std::string, std::any>>(map.get());
    ASSERT_NE(entries, nullptr) << map->type().name();
    EXPECT_EQ(std::any_cast<std::string>(entries->at("cylinders")), "2");
    // The type name is not swallowed: it stays in the map as an ordinary text entry beside
    // cylinders.
    EXPECT_EQ(std::any_cast<std::string>(entries->at("core_InstanceType")),
              "JsonTests.Petrol, framework_tests");
    EXPECT_TRUE(Logged("\"core_InstanceType\" names the type 'JsonTests.Petrol, framework_tests', which this "
                       "untyped place does not take; the value is read as plain data"));

    // Items inside an untyped list follow the same rule as an untyped root, so the named type
    // gives a map with a as the text "5".
    const auto read = Read<Collections>(R"({"untyped":[{"core_InstanceType":"JsonTests.Plain","a":5}]})");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->untyped.size(), 1u);
    const auto* item = std::any_cast<std::map<std::string, std::any>>(&read->untyped[0]);
    ASSERT_NE(item, nullptr) << read->untyped[0].type().name();
    EXPECT_EQ(std::any_cast<std::string>(item->at("a")), "5");
}

// Allowing a base type admits the types derived from it: only Motor is listed, yet Petrol is
// created and reported as the concrete type. With cylinders 2 its Power is 40, so its members were
// filled too. Plain is not a Motor, so with the same arguments it is read as plain data and
// logged.
TEST_F(Reading, AnUntypedPlaceCreatesOnlyTheTypesTheCallerAllows) {
    DeserializationArgs args;
    args.allowedUntypedTypes = {Engine::TypeOf<Motor>()};
    const auto petrol = JsonDeserializer::DeserializeFromPropertyTree(
        Engine::TypeOf<std::any>(),
        Json::GetPropertyTreeFromJson(R"({"core_InstanceType":"JsonTests.Petrol","cylinders":2})"), args);
    EXPECT_EQ(petrol.type, Engine::TypeOf<Petrol>());
    ASSERT_NE(petrol.As<Motor>(), nullptr);
    EXPECT_EQ(petrol.As<Motor>()->Power(), 40);

    const auto plain = JsonDeserializer::DeserializeFromPropertyTree(
        Engine::TypeOf<std::any>(),
        Json::GetPropertyTreeFromJson(R"({"core_InstanceType":"JsonTests.Plain","a":5})"), args);
    EXPECT_NE(plain.type, Engine::TypeOf<Plain>());
    EXPECT_TRUE(
        Logged("\"core_InstanceType\" names the type 'JsonTests.Plain', which this untyped place does not "
               "take; the value is read as plain data"));
}

} // namespace
