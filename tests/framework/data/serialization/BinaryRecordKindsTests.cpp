// The binary format's remaining record kinds: arrays of several dimensions, decimal, GUID, byte-array
// and type values, and lists and dictionaries that carry fields of their own; written and read.
#include "framework/data/serialization/BinarySerializer.h"
#include "framework/data/serialization/FormerlyKnownAsSupportingTypeNameConverter.h"

#include "engine/core/Array.h"
#include "engine/core/Decimal.h"
#include "engine/core/Guid.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeValue.h"
#include "framework/kernel/FormatException.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BinaryRecordKindsTests {

// Marker is the type that the kind field names through TypeOf. No object of it is written, so its
// own field stays out of the stored bytes.
struct Marker {
    std::int32_t value = 0;
};
ENGINE_REFLECT(Marker, "BinaryRecordKindsTests.Marker", FIELD(value));

// A list with a field of its own.
struct TaggedList : std::vector<std::int32_t> {
    std::int32_t tag = 0;
};
ENGINE_REFLECT_BASES(TaggedList, "BinaryRecordKindsTests.TaggedList", BASES(std::vector<std::int32_t>), FIELD(tag));

// A dictionary with a field of its own.
struct Ledger : std::map<std::string, std::int32_t> {
    std::string owner;
};
ENGINE_REFLECT_BASES(Ledger, "BinaryRecordKindsTests.Ledger", BASES(std::map<std::string, std::int32_t>),
                     FIELD(owner));

// One field for each kind under test, so a single round trip covers them together. The two
// pointers at the end have the same type so that both can hold one array and show whether sharing
// survives.
struct Everything {
    Engine::Array<std::int32_t, 2> grid;
    Engine::Decimal price;
    Engine::Guid id;
    Engine::Array<std::uint8_t> blob;
    Engine::TypeValue kind;
    TaggedList tagged;
    Ledger ledger;
    std::shared_ptr<Engine::Array<float, 3>> cube;
    std::shared_ptr<Engine::Array<float, 3>> sameCube;
};
ENGINE_REFLECT(Everything, "BinaryRecordKindsTests.Everything", FIELD(grid), FIELD(price), FIELD(id), FIELD(blob),
               FIELD(kind), FIELD(tagged), FIELD(ledger), FIELD(cube), FIELD(sameCube));

} // namespace BinaryRecordKindsTests

namespace Vantrel::Serialization {
namespace {

using namespace BinaryRecordKindsTests;
using Bytes = std::vector<std::uint8_t>;

// EXPECT_TRUE records a failed write but lets the function go on, so the null return stands for
// that case. Callers have to check the pointer before using it.
template <class T> std::shared_ptr<T> RoundTrip(const T& value) {
    const std::optional<std::string> text = BinarySerializer::SerializeToString(value);
    EXPECT_TRUE(text.has_value());
    return text ? BinarySerializer::Deserialize<T>(*text) : nullptr;
}

TEST(BinaryRecordKinds, AClassOfEveryRemainingKindRoundTrips) {
    Everything written;
    written.grid = Engine::Array<std::int32_t, 2>(2, 3);
    // The six items become 1, 11, 21, 31, 41 and 51. As no two are equal, an item put back in the
    // wrong place shows in the comparison.
    for (std::size_t i = 0; i < 6; ++i)
        written.grid[i] = static_cast<std::int32_t>(10 * i + 1);
    // All three number parts are non-zero, the low one has its top bit set, and the sign and a
    // scale of 4 are given too. A part that is dropped, swapped or sign-extended therefore changes
    // the value read.
    written.price = Engine::Decimal::FromParts(0xDEADBEEFu, 7u, 1u, true, 4);
    written.id = *Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    written.blob = {0, 255, 128, 7};
    written.kind = {Engine::TypeOf<Marker>()};
    written.tagged.tag = 42;
    written.tagged.assign({3, 1, 4});
    written.ledger.owner = "Mira";
    written.ledger["gold"] = 12;
    written.ledger["gems"] = -3;
    // The lengths 2, 1 and 2 give four items, so the flat index 3 used next is the last one. The
    // other three keep the value the array gave them.
    written.cube = std::make_shared<Engine::Array<float, 3>>(2, 1, 2);
    (*written.cube)[3] = 2.5f;
    written.sameCube = written.cube;

    const std::shared_ptr<Everything> read = RoundTrip(written);
    ASSERT_NE(read, nullptr);
    // The lengths are asserted before the items are compared. std::equal with three iterators
    // takes its count from the first range, so a longer grid would make it read past the end of
    // the written one.
    ASSERT_EQ(read->grid.GetLength(0), 2u);
    ASSERT_EQ(read->grid.GetLength(1), 3u);
    EXPECT_TRUE(std::equal(read->grid.begin(), read->grid.end(), written.grid.begin()));
    EXPECT_EQ(read->price, written.price);
    EXPECT_EQ(read->price.Scale(), 4);
    EXPECT_TRUE(read->price.IsNegative());
    EXPECT_EQ(read->id, written.id);
    EXPECT_EQ(read->id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_EQ(read->blob.Length(), 4u);
    EXPECT_TRUE(std::equal(read->blob.begin(), read->blob.end(), written.blob.begin()));
    EXPECT_EQ(read->kind.type, Engine::TypeOf<Marker>());
    EXPECT_EQ(read->tagged.tag, 42);
    // The comparison covers only the vector part, because vector's operator== knows nothing of
    // tag. That is why the field has a check of its own above; the ledger is split in the same
    // way.
    EXPECT_EQ(static_cast<const std::vector<std::int32_t>&>(read->tagged), (std::vector<std::int32_t>{3, 1, 4}));
    EXPECT_EQ(read->ledger.owner, "Mira");
    using Entries = std::map<std::string, std::int32_t>;
    EXPECT_EQ(static_cast<const Entries&>(read->ledger), (Entries{{"gems", -3}, {"gold", 12}}));
    ASSERT_NE(read->cube, nullptr);
    // Two shared_ptr are equal only when they hold the same address, so two separate arrays with
    // the same content would fail here.
    EXPECT_EQ(read->cube, read->sameCube) << "the array seen twice is one array again";
    EXPECT_EQ(read->cube->GetLength(2), 2u);
    EXPECT_EQ((*read->cube)[3], 2.5f);
}

// Looks at the member tree that CreateMember builds before any bytes exist. The first field to
// reach the array carries its content, and the second carries only the id that leads back to it.
TEST(BinaryRecordKinds, AnArraySeenTwiceIsWrittenWithAnIdAndThenReferenced) {
    Everything written;
    written.cube = std::make_shared<Engine::Array<float, 3>>(1, 1, 1);
    written.sameCube = written.cube;
    const auto tree = BinarySerializer::Serializer().CreateMember(&written, *Engine::TypeOf<Everything>());
    // Returns a reference into the tree, so it is good only while the tree lives. A missing name
    // ends in an exception, which gtest reports as a failure, and so no reference to a missing
    // node is ever handed out.
    const auto member = [&](const char* name) -> const MemberNode& {
        for (const MemberNode& node : tree->members)
            if (node.name == name) return node;
        throw std::runtime_error(name);
    };
    EXPECT_EQ(member("cube").kind, MemberNode::Kind::MultiArray);
    EXPECT_EQ(*member("cube").referenceCount, 2);
    EXPECT_EQ(member("sameCube").kind, MemberNode::Kind::Reference);
    EXPECT_EQ(member("sameCube").referenceId, member("cube").referenceId);
}

// The two tables as the writer puts them before the elements (a null name or type is the byte 0).
Bytes Tables(const std::vector<std::optional<std::string>>& names, const std::vector<const Engine::TypeInfo*>& types) {
    FormerlyKnownAsSupportingTypeNameConverter converter;
    Bytes out;
    // Writes a present text as 1, its length in one byte, then its characters: "Root" gives 1, 4
    // and four letters. An empty text gives the same single 0 as a null one. With one length byte,
    // the helper suits short names only.
    const auto text = [&](const std::optional<std::string>& value) {
        if (!value || value->empty()) {
            out.push_back(0);
            return;
        }
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(value->size()));
        out.insert(out.end(), value->begin(), value->end());
    };
    BinaryObjectSerializer::WriteNumber(out, static_cast<std::int32_t>(names.size()));
    for (const auto& name : names)
        text(name);
    // Types go out as the names the converter gives, in the order passed in. The body points into
    // both tables by position, so moving an entry here changes what its numbers mean.
    BinaryObjectSerializer::WriteNumber(out, static_cast<std::int32_t>(types.size()));
    for (const Engine::TypeInfo* type : types)
        text(type ? std::optional<std::string>(converter.ConvertToTypeName(type)) : std::nullopt);
    return out;
}

// Holds a case without its C++ type, so values of different types can run through one
// parameterised test. The functions hide the type behind void pointers, and type() tells the
// serializer what those pointers lead to.
struct RecordCase {
    const char* name;
    // The root value written, its tables and the element bytes after them, and a check of a value read.
    std::function<std::shared_ptr<void>()> make;
    // This and the tables are functions, so types are looked up and names converted when the test
    // runs and not when the case is built.
    std::function<const Engine::TypeInfo*()> type;
    std::function<Bytes()> tables;
    Bytes body;
    std::function<bool(const void* written, const void* read)> same;
};

// Wraps typed functions into the untyped record. The shared_ptr<void> made from make_shared<T>
// still destroys a T, and the casts in the last function hold because make and type are built from
// the same T.
template <class T> RecordCase Case(const char* name, std::function<T()> make,
                                   std::function<Bytes()> tables, Bytes body,
                                   std::function<bool(const T&, const T&)> same) {
    return {name,
            [make] { return std::make_shared<T>(make()); },
            [] { return Engine::TypeOf<T>(); },
            std::move(tables),
            std::move(body),
            [same](const void* a, const void* b) { return same(*static_cast<const T*>(a), *static_cast<const T*>(b)); }};
}

template <class T> bool Equal(const T& a, const T& b) {
    return a == b;
}
// The lengths are compared first and && stops at a difference, so std::equal runs only over arrays
// of one shape and can't pass the end of b.
template <class T, std::size_t R> bool SameArray(const Engine::Array<T, R>& a, const Engine::Array<T, R>& b) {
    return a.GetLengths() == b.GetLengths() && std::equal(a.begin(), a.end(), b.begin());
}

class RecordKinds : public ::testing::TestWithParam<RecordCase> {};

// One hand-made byte sequence is used in both directions. Reading starts from these bytes and not
// from the writer's output, so a mistake made alike in writer and reader can't cancel itself out.
TEST_P(RecordKinds, WriteTheHandMadeBytesAndReadThemBack) {
    const RecordCase& c = GetParam();
    const std::shared_ptr<void> value = c.make();
    Bytes expected = c.tables();
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    // The bytes must match exactly, so the order of names and types in the tables counts as much
    // as the body does.
    EXPECT_EQ(*BinarySerializer::Serialize(value.get(), *c.type()), expected);
    const std::shared_ptr<void> read = BinarySerializer::Deserialize(std::span<const std::uint8_t>(expected), *c.type());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(c.same(value.get(), read.get()));
}

const Engine::TypeInfo* Int32() {
    return Engine::TypeOf<std::int32_t>();
}

// Numbers in the bodies use the compact form of WriteNumber: 0 is a single 0, while a small value
// has a 1 before it, so 1, 2 reads as 2. Table positions count from 0. In the list case the
// member's 1, 1 picks the second name, "tag", and its 1, 2 picks the third type, the null one. The
// value 7 then follows in four bytes, lowest first.
INSTANTIATE_TEST_SUITE_P(
    , RecordKinds,
    ::testing::Values(
        Case<Engine::Decimal>(
            "Decimal", [] { return Engine::Decimal::FromParts(15, 0, 0, true, 1); }, // -1.5
            [] { return Tables({"Root"}, {Engine::TypeOf<Engine::Decimal>()}); },
            {6, 0, 0, 1, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x80}, Equal<Engine::Decimal>),
        Case<Engine::Guid>(
            "Guid", [] { return *Engine::Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF"); },
            [] { return Tables({"Root"}, {Engine::TypeOf<Engine::Guid>()}); },
            {6, 0, 0, 1, 0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
             0xFF},
            Equal<Engine::Guid>),
        Case<Engine::Array<std::uint8_t>>(
            "ByteArray", [] { return Engine::Array<std::uint8_t>{1, 2, 3}; },
            [] { return Tables({"Root"}, {Engine::TypeOf<Engine::Array<std::uint8_t>>()}); },
            {6, 0, 0, 1, 1, 3, 1, 2, 3}, SameArray<std::uint8_t, 1>),
        Case<Engine::TypeValue>(
            "Type", [] { return Engine::TypeValue{Int32()}; },
            [] { return Tables({"Root"}, {Engine::TypeOf<Engine::TypeValue>()}); },
            [] {
                // The 22 at the end is the length of the name added below: 12 characters, a comma
                // and a space, then 8 more. It has to change along with that name.
                Bytes body{6, 0, 0, 1, 22};
                const std::string name = "System.Int32, mscorlib";
                body.insert(body.end(), name.begin(), name.end());
                return body;
            }(),
            Equal<Engine::TypeValue>),
        Case<Engine::Array<std::int32_t, 2>>(
            "MultiArray",
            [] {
                // With lengths 2 and 1 the second index is always 0, so flat items 0 and 1 are [0,
                // 0] and [1, 0], the two index pairs in the bytes below.
                Engine::Array<std::int32_t, 2> grid(2, 1);
                grid[0] = 5;
                grid[1] = 6;
                return grid;
            },
            [] { return Tables({"Root", std::nullopt}, {Engine::TypeOf<Engine::Array<std::int32_t, 2>>(), Int32(), nullptr}); },
            {4, 0, 0, 1, 1,          // element type
             1, 2, 1, 2, 0, 1, 1, 0, // two dimensions: length 2 from 0, length 1 from 0
             1, 2,                   // two items
             0, 0, 6, 1, 1, 1, 2, 1, 5, 0, 0, 0,         // [0, 0] = 5
             1, 1, 0, 6, 1, 1, 1, 2, 1, 6, 0, 0, 0},     // [1, 0] = 6
            SameArray<std::int32_t, 2>),
        Case<TaggedList>(
            "CollectionWithMembers",
            [] {
                // The field and the item have different values, 7 and 9, so the bytes show that
                // fields are written before items.
                TaggedList list;
                list.tag = 7;
                list.push_back(9);
                return list;
            },
            [] { return Tables({"Root", "tag", std::nullopt}, {Engine::TypeOf<TaggedList>(), Int32(), nullptr}); },
            {1, 0, 0, 1, 1,                   // element type
             1, 1, 6, 1, 1, 1, 2, 1, 7, 0, 0, 0, // one member: tag = 7
             1, 1, 6, 1, 2, 1, 2, 1, 9, 0, 0, 0}, // one item: 9
            [](const TaggedList& a, const TaggedList& b) { return a.tag == b.tag && a == b; }),
        Case<Ledger>(
            "DictionaryWithMembers",
            [] {
                Ledger ledger;
                ledger.owner = "a";
                ledger["k"] = 1;
                return ledger;
            },
            [] {
                // The order follows the first use in the body: the string type serves the key and
                // Int32 the value, at positions 1 and 2. The null entries come last and are used
                // by the field, the key and the value alike.
                return Tables({"Root", "owner", std::nullopt},
                              {Engine::TypeOf<Ledger>(), Engine::TypeOf<std::string>(), Int32(), nullptr});
            },
            {3, 0, 0, 1, 1, 1, 2,                       // key and value types
             1, 1, 6, 1, 1, 1, 3, 1, 1, 0x61,           // one member: owner = "a"
             1, 1, 6, 1, 2, 1, 3, 1, 1, 0x6B,           // one entry: "k"
             6, 1, 2, 1, 3, 1, 1, 0, 0, 0},             // -> 1
            [](const Ledger& a, const Ledger& b) { return a.owner == b.owner && a == b; })),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BrokenCase {
    const char* name;
    Bytes body; // after the tables of a two-dimensional int array
};

class BrokenMultiArrays : public ::testing::TestWithParam<BrokenCase> {};

// The tables are valid and match those of the MultiArray case above, so only the body can cause
// the refusal. An exception of another type fails the test as well.
TEST_P(BrokenMultiArrays, AreRefusedAsFormatErrors) {
    Bytes bytes = Tables({"Root", std::nullopt}, {Engine::TypeOf<Engine::Array<std::int32_t, 2>>(), Int32(), nullptr});
    bytes.insert(bytes.end(), GetParam().body.begin(), GetParam().body.end());
    const Engine::TypeInfo* type = nullptr;
    EXPECT_THROW(BinarySerializer::Serializer().Deserialize(bytes, type), FormatException);
}

// The first body gives the first dimension a length of 2 and then an item at index 2, where only 0
// and 1 exist. In the second, 4, FF FF FF 7F is 2^31 - 1, stored lowest byte first, and the item
// count is 0, so the lengths alone have to cause the refusal. The last one stops after the first
// length, before the start index that should follow it.
INSTANTIATE_TEST_SUITE_P(
    , BrokenMultiArrays,
    ::testing::Values(
        // An index past its dimension.
        BrokenCase{"IndexOutsideTheArray", {4, 0, 0, 1, 1, 1, 2, 1, 2, 0, 1, 1, 0, 1, 1, 1, 2, 0, 6, 1, 1, 1, 2, 1, 5, 0, 0, 0}},
        // A shape of 2^31 by 2^31 items in a few bytes.
        BrokenCase{"AShapeLargerThanTheData",
                   {4, 0, 0, 1, 1, 1, 2, 4, 0xFF, 0xFF, 0xFF, 0x7F, 0, 4, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}},
        // Three dimensions stored for an array of two.
        BrokenCase{"AnotherRank", {4, 0, 0, 1, 1, 1, 3, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0}},
        // The data ends inside the dimensions.
        BrokenCase{"Truncated", {4, 0, 0, 1, 1, 1, 2, 1, 2}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Vantrel::Serialization
