/*
 * Checks the binary serializer as a whole: compact numbers, shared objects, maps of property
 * records, renamed classes, wrong root types, empty text and threaded writes. Most tests write a
 * small reflected object, look at the tree or the bytes, and read the result back. Tests about
 * type names patch the stored bytes in place, which works only while the old and new names have
 * equal length. The static counter in Cntr and the former names given to ReflectionUtility outlive
 * a single call, so the order of steps inside those tests matters.
 */
#include "framework/data/PropertyData.h"
#include "framework/data/serialization/BinaryDataSerializer.h"
#include "framework/data/serialization/BinarySerializer.h"
#include "framework/data/serialization/Elements.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Reflect.h"
#include "engine/crypto/Base64.h"
#include "framework/kernel/FormatException.h"
#include "framework/kernel/observable/SmartProperty.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace BinarySerializerTests {

struct Item {
    std::int32_t amount = 0;
};
ENGINE_REFLECT(Item, "BinarySerializerTests.Item", FIELD(amount));

// Both fields can point to one Item, which is the smallest graph in which the serializer meets an
// object twice.
struct Pair {
    std::shared_ptr<Item> first;
    std::shared_ptr<Item> second;
};
ENGINE_REFLECT(Pair, "BinarySerializerTests.Pair", FIELD(first), FIELD(second));

// Stored data of this class was written while it was called "BinarySerializerTests.OldScore".
struct Score {
    std::int32_t points = 0;
};
ENGINE_REFLECT(Score, "BinarySerializerTests.Score", FIELD(points));

// Counts how often it is made; its name is as long as Item's, so stored bytes can name it instead.
struct Cntr {
    // Shared by the whole process, so a test has to set it to 0 before the step it wants to watch.
    static inline int made = 0;
    // Only default construction is counted. The implicit copy constructor leaves the counter
    // alone.
    Cntr() { ++made; }
    std::int32_t amount = 0;
};
ENGINE_REFLECT(Cntr, "BinarySerializerTests.Cntr", FIELD(amount));

} // namespace BinarySerializerTests

namespace Vantrel::Serialization {
namespace {

using Data::PropertiesData;
using Data::PropertyData;

struct NumberCase {
    std::int32_t value;
    std::size_t bytes;
};

class CompactNumbers : public ::testing::TestWithParam<NumberCase> {};

// The size is one leading byte plus 0, 1, 2 or 4 bytes of value. One byte holds 0 to 255, so 255
// takes 2 bytes in all and 256 takes 3. Negative numbers start at the signed two-byte form, so -1
// takes 3 as well. 40000 and -40000 lie outside -32768 to 32767 and need 5.
TEST_P(CompactNumbers, TakeAsFewBytesAsTheirValueAllows) {
    std::vector<std::uint8_t> out;
    BinaryObjectSerializer::WriteNumber(out, GetParam().value);
    EXPECT_EQ(out.size(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(, CompactNumbers,
                         ::testing::Values(NumberCase{0, 1}, NumberCase{255, 2}, NumberCase{256, 3},
                                           NumberCase{-1, 3}, NumberCase{-32768, 3}, NumberCase{40000, 5},
                                           NumberCase{-40000, 5}));

// The element codes of the body, read after the two tables.
std::vector<std::uint8_t> Bytes(const void* object, const Engine::TypeInfo& type) {
    // Returns the whole output, tables included, which is what lets the tests below find and
    // replace a type name in it.
    return *BinarySerializer::Serialize(object, type);
}

TEST(BinarySerializer, AnObjectSeenTwiceIsWrittenWithAnIdAndThenReferenced) {
    BinarySerializerTests::Pair pair;
    pair.first = std::make_shared<BinarySerializerTests::Item>();
    pair.first->amount = 7;
    pair.second = pair.first;
    const auto tree =
        BinarySerializer::Serializer().CreateMember(&pair, *Engine::TypeOf<BinarySerializerTests::Pair>());
    // Has to stop the test on failure, because the next lines take references to members 0 and 1.
    ASSERT_EQ(tree->members.size(), 2u);
    const MemberNode& first = tree->members[0];
    const MemberNode& second = tree->members[1];
    EXPECT_EQ(first.kind, MemberNode::Kind::Complex);
    EXPECT_EQ(second.kind, MemberNode::Kind::Reference);
    EXPECT_EQ(first.referenceId, second.referenceId);
    // The count sits on the node that holds the content and covers both uses, the first one
    // included.
    EXPECT_EQ(*first.referenceCount, 2);

    const auto bytes = Bytes(&pair, *Engine::TypeOf<BinarySerializerTests::Pair>());
    EXPECT_NE(std::find(bytes.begin(), bytes.end(), Elements::ComplexObjectWithId), bytes.end());
    EXPECT_NE(std::find(bytes.begin(), bytes.end(), Elements::Reference), bytes.end());

    // Read back, both fields share one object again.
    const auto text = BinarySerializer::SerializeToString(pair);
    const auto read = BinarySerializer::Deserialize<BinarySerializerTests::Pair>(*text);
    ASSERT_TRUE(read && read->first);
    // Compares addresses, so two equal but separate items would fail.
    EXPECT_EQ(read->first, read->second);
    EXPECT_EQ(read->first->amount, 7);
}

// Takes over the property and puts it into a fresh record, so that each map entry below differs
// only in its value and version.
std::shared_ptr<PropertyData> Record(std::shared_ptr<ISmartProperty<>> property, std::uint32_t version) {
    auto record = std::make_shared<PropertyData>();
    record->SetProperty(std::move(property));
    record->version = version;
    return record;
}

TEST(BinarySerializer, AMapOfPropertyRecordsRoundTripsThroughBase64) {
    PropertiesData records;
    records["coins"] = Record(std::make_shared<SmartProperty<std::int32_t>>(1250), 2);
    records["localeLang"] = Record(std::make_shared<SmartProperty<std::string>>("fi"), 0);
    records["unlocked"] = Record(
        std::make_shared<SmartProperty<std::vector<std::string>>>(std::vector<std::string>{"car1", "car7"}),
        1);
    const auto text = BinarySerializer::SerializeToString(records);
    ASSERT_TRUE(text);
    EXPECT_TRUE(Engine::Base64::Decode(*text));

    // The text was written by BinarySerializer and is read through BinaryDataSerializer, so this
    // also holds the two to one format.
    Data::Serialization::BinaryDataSerializer serializer;
    const auto read = serializer.Deserialize<PropertiesData>(*text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    // any_cast by value throws std::bad_any_cast unless the stored type is exactly the one named.
    // The line therefore checks that the property came back as an int32 as well as its value.
    EXPECT_EQ(std::any_cast<std::int32_t>(read->at("coins")->property->ObjectValue()), 1250);
    EXPECT_EQ(read->at("coins")->version, 2u);
    EXPECT_EQ(std::any_cast<std::string>(read->at("localeLang")->property->ObjectValue()), "fi");
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(read->at("unlocked")->property->ObjectValue()),
              (std::vector<std::string>{"car1", "car7"}));
}

TEST(BinarySerializer, DataWrittenUnderAFormerClassNameReadsIntoTheCurrentClass) {
    BinarySerializerTests::Score score;
    score.points = 31;
    auto bytes = Bytes(&score, *Engine::TypeOf<BinarySerializerTests::Score>());
    // Rewrite the stored type name as the class's old one (same length, so no length byte changes).
    const std::string current = "BinarySerializerTests.Score";
    // Both names have 27 characters, so the copy below replaces the name without moving any byte
    // after it.
    const std::string former = "BinarySerializerTests.Sc0re";
    auto at = std::search(bytes.begin(), bytes.end(), current.begin(), current.end());
    ASSERT_NE(at, bytes.end());
    std::copy(former.begin(), former.end(), at);
    // The refusal has to be checked before the former name is registered, because afterwards the
    // very same bytes are accepted.
    EXPECT_THROW(BinarySerializer::Deserialize(std::span<const std::uint8_t>(bytes),
                                               *Engine::TypeOf<BinarySerializerTests::Score>()),
                 std::exception);
    const Engine::TypeInfo& type = *Engine::TypeOf<BinarySerializerTests::Score>();
    // The former name is given with its module after a comma, while the stored bytes were patched
    // in the class part only and still hold the module they were written with.
    Utility::ReflectionUtility::AddFormerTypeName(type, former + ", " + type.ModuleName());
    const auto read = std::static_pointer_cast<BinarySerializerTests::Score>(BinarySerializer::Deserialize(
        std::span<const std::uint8_t>(bytes), *Engine::TypeOf<BinarySerializerTests::Score>()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->points, 31);
}

// Stored bytes whose type table names Cntr where Item was written.
std::vector<std::uint8_t> NamingCntr(std::vector<std::uint8_t> bytes) {
    const std::string item = "BinarySerializerTests.Item";
    const std::string other = "BinarySerializerTests.Cntr";
    auto at = std::search(bytes.begin(), bytes.end(), item.begin(), item.end());
    // EXPECT only records the failure, and a function that returns a value can't use ASSERT. The
    // check on the next line is therefore what keeps the copy from writing at the end of the
    // vector.
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end()) std::copy(other.begin(), other.end(), at);
    return bytes;
}

// Three types take part: the bytes are written from an Item, patched to name Cntr, and read where
// a Score is expected. The counter shows that the mismatch is found before an object of the stored
// type is built.
TEST(BinarySerializer, AStoredRootOfAnotherTypeIsDamagedDataAndIsNeverMade) {
    BinarySerializerTests::Item item;
    item.amount = 4;
    const auto bytes = NamingCntr(Bytes(&item, *Engine::TypeOf<BinarySerializerTests::Item>()));
    BinarySerializerTests::Cntr::made = 0;
    try {
        BinarySerializer::Deserialize(std::span<const std::uint8_t>(bytes),
                                      *Engine::TypeOf<BinarySerializerTests::Score>());
        ADD_FAILURE() << "read as another type";
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(), "Stored type 'BinarySerializerTests.Cntr' is not a BinarySerializerTests.Score.");
    }
    EXPECT_EQ(BinarySerializerTests::Cntr::made, 0);
    // The type it names is read as itself where that type is expected.
    const auto read = std::static_pointer_cast<BinarySerializerTests::Cntr>(BinarySerializer::Deserialize(
        std::span<const std::uint8_t>(bytes), *Engine::TypeOf<BinarySerializerTests::Cntr>()));
    // Reading works here because Cntr has the same single field, amount, as the Item that was
    // written, so the stored 4 finds its place.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->amount, 4);
}

TEST(BinarySerializer, TheEmptyTextReadsAsNothing) {
    EXPECT_EQ(BinarySerializer::Deserialize<PropertiesData>(""), nullptr);
}

TEST(BinarySerializer, OverlappingThreadedWritesEachCallBackOnceWithTheirOwnText) {
    // Marks the test's own thread as the main one, which gives the IsMainThread check in the
    // callbacks its meaning.
    Engine::MainThreadQueue::SetMainThread();
    PropertiesData first, second;
    first["a"] = Record(std::make_shared<SmartProperty<std::int32_t>>(1), 0);
    second["b"] = Record(std::make_shared<SmartProperty<std::int32_t>>(2), 0);
    std::vector<std::string> texts(2);
    int calls = 0;
    bool onMain = true;
    // The index is copied into the inner lambda because the parameter is gone once this one
    // returns. The rest is captured by reference and lives in the test body.
    auto callback = [&](int index) {
        return [&, index](std::optional<std::string> text, const std::string&) {
            ++calls;
            onMain = onMain && Engine::MainThreadQueue::IsMainThread();
            texts[static_cast<std::size_t>(index)] = text.value_or("");
        };
    };
    BinarySerializer::SerializeToStringAsync(&first, *Engine::TypeOf<PropertiesData>(), callback(0));
    // Starts before the queue is drained for the first time, so neither callback has been waited
    // for when the second write begins.
    BinarySerializer::SerializeToStringAsync(&second, *Engine::TypeOf<PropertiesData>(), callback(1));
    // Drains the queue on this thread and sleeps 1 ms between tries. The loop ends as soon as both
    // callbacks have run, and after 2000 tries at the latest, so a lost callback fails the count
    // below and doesn't hang the test.
    for (int i = 0; i < 2000 && calls < 2; ++i) {
        Engine::MainThreadQueue::Instance().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(onMain);
    // Comparing with a plain write of the same map shows that the two writes didn't mix or swap
    // their output.
    EXPECT_EQ(texts[0], BinarySerializer::SerializeToString(first));
    EXPECT_EQ(texts[1], BinarySerializer::SerializeToString(second));
}

} // namespace
} // namespace Vantrel::Serialization
