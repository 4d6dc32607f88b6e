// The memory a parsed JSON tree keeps, counted through the allocation counter: wide levels of small
// values cost at most about twenty times their text, and reading the tree back (writing it, asking for
// a leaf) behaves as it did when every leaf was its own object.
#include "engine/core/AllocationCounter.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/PropertyTreeReader.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Testing::AllocationCounter;
using Vantrel::PropertyTree;
using Vantrel::Config::PropertyTreeReader;
using Vantrel::Serialization::Json::Json;
using Vantrel::Serialization::Json::JsonObjectType;
using Vantrel::Serialization::Json::JsonProperty;

namespace {

// Heap bytes the tree made from `json` keeps.
long long TreeBytes(const std::string& json, std::shared_ptr<PropertyTree>& tree) {
    // The counter covers the calling thread, and what parsing allocates and frees again cancels
    // out between the two readings. The caller passes an empty pointer: replacing an earlier tree
    // would free it in between and lower the result.
    const long long before = AllocationCounter::ThreadLiveBytes();
    // Storing into the caller's pointer keeps the tree alive for the second reading; a local one
    // would also end too early for the checks that follow.
    tree = Json::GetPropertyTreeFromJson(json);
    return AllocationCounter::ThreadLiveBytes() - before;
}

// Builds a compact array whose values restart at modulo: ArrayOf(4, 3) gives [0,1,2,0]. There are
// no spaces, because the result is compared character by character with the written tree.
std::string ArrayOf(int count, int modulo) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ',';
        json += std::to_string(i % modulo);
    }
    return json + "]";
}

// Keys are unique while the texts repeat after a hundred: ObjectOf(2) gives {"k0":"v0","k1":"v1"}.
std::string ObjectOf(int count) {
    std::string json = "{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ',';
        json += "\"k" + std::to_string(i) + "\":\"v" + std::to_string(i % 100) + "\"";
    }
    return json + "}";
}

// Each element is an object of its own holding a number, a boolean and a null, so this case also
// counts the cost of many small levels, not just of leaves.
std::string ArrayOfRecords(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ',';
        json += "{\"id\":" + std::to_string(i) + ",\"on\":true,\"name\":null}";
    }
    return json + "]";
}

struct WideDocument {
    const char* name;
    std::string json;
};

// The limit scales with the text. A million one-digit numbers take 2,000,001 characters with
// commas and brackets, which allows 40,000,020 bytes, or about 40 for each number.
TEST(JsonTreeMemory, AWideDocumentOfSmallValuesCostsAtMostTwentyTimesItsText) {
    const std::vector<WideDocument> documents = {
        {"a million one-digit numbers", ArrayOf(1'000'000, 10)},
        {"numbers of up to three digits", ArrayOf(200'000, 1000)},
        {"short members with short texts", ObjectOf(100'000)},
        {"small records", ArrayOfRecords(50'000)},
    };
    for (const WideDocument& document : documents) {
        std::shared_ptr<PropertyTree> tree;
        const long long bytes = TreeBytes(document.json, tree);
        EXPECT_LE(bytes, 20 * static_cast<long long>(document.json.size()))
            << document.name << ": " << bytes << " bytes for " << document.json.size() << " of text";
        // Written back as it was read, without the writing keeping anything.
        const long long held = AllocationCounter::ThreadLiveBytes();
        // The written string is a temporary that is freed at the end of this statement, so the
        // next reading sees only what the tree itself gained. Keeping the string in a variable
        // would break that comparison.
        EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree), document.json) << document.name;
        EXPECT_EQ(AllocationCounter::ThreadLiveBytes(), held) << document.name << ": writing made leaf objects";
    }
}

// Follows leaves from lookup to change to output: a leaf handed out must remain the one the tree
// uses, or edits made through it would be missing from the written text.
TEST(JsonTreeMemory, ASmallLeafIsOneObjectOnceAskedForAndItsChangesAreWritten) {
    auto tree = Json::GetPropertyTreeFromJson(R"({"n":12,"s":"short","b":false,"z":null,"list":[1,"two",3.5]})");
    const auto number = tree->GetProperty("n");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number, tree->GetProperty("n")) << "the same leaf every time";
    // Lookup by key and lookup through the level's collection must give the same pointer, not two
    // objects for one value.
    EXPECT_EQ(number, *tree->Properties().Find("n"));
    const auto* json = dynamic_cast<const JsonProperty*>(number.get());
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->ObjectType, JsonObjectType::Number);
    EXPECT_FALSE(json->EnquoteValue);
    struct Kind {
        const char* key;
        const char* text;
        JsonObjectType type;
    };
    // A slash steps into a nested level and array entries go by index, so "list/1" is the second
    // element. The null leaf still has the text "null"; only its type tells it from a string.
    for (const Kind& kind : {Kind{"s", "short", JsonObjectType::String}, Kind{"b", "false", JsonObjectType::Boolean},
                             Kind{"z", "null", JsonObjectType::Null}, Kind{"list/1", "two", JsonObjectType::String},
                             Kind{"list/2", "3.5", JsonObjectType::Number}}) {
        const auto leaf = std::dynamic_pointer_cast<JsonProperty>(tree->GetProperty(kind.key));
        ASSERT_NE(leaf, nullptr) << kind.key;
        EXPECT_EQ(leaf->Value(), kind.text) << kind.key;
        EXPECT_EQ(leaf->ObjectType, kind.type) << kind.key;
        // Quotes belong to strings alone; without this flag the number 3.5 and the text "3.5"
        // would be written alike.
        EXPECT_EQ(leaf->EnquoteValue, kind.type == JsonObjectType::String) << kind.key;
    }

    int heard = 0;
    const auto handler = number->ValueChanged() += [&heard](const std::string&) { ++heard; };
    number->SetValue("13");
    // No pointer to this leaf is kept, so the 7 in the output shows that the tree holds on to the
    // changed leaf. The handler is attached to "n" only, and heard stays at 1.
    tree->GetProperty("list/0")->SetValue("7");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Json::GetJsonFromPropertyTree(*tree),
              R"({"n":13,"s":"short","b":false,"z":null,"list":[7,"two",3.5]})");
    // The handler refers to the local heard, which is destroyed before number and tree, so it is
    // detached while heard still exists.
    number->ValueChanged() -= handler;
}

// Entries of an array level are named by their index until one is removed; from then on position
// and key differ, and lookup has to go by key.
TEST(JsonTreeMemory, AnArrayLevelChangedByKeyStillFindsEveryEntry) {
    auto tree = Json::GetPropertyTreeFromJson(ArrayOf(20, 10));
    const auto three = tree->GetProperty("3");
    EXPECT_EQ(tree->GetProperty("03"), nullptr) << "only the index's own text names it";
    EXPECT_EQ(tree->GetProperty("20"), nullptr);
    EXPECT_TRUE(tree->RemoveProperty("5"));
    tree->AddProperty("extra", "x");
    std::vector<std::string> keys;
    for (const auto& [key, leaf] : tree->Properties())
        keys.push_back(key + "=" + leaf->Value());
    // Twenty entries, less "5", plus "extra", make twenty again. Position 5 now holds "extra",
    // while "19" keeps its key and its value, 19 % 10 = 9.
    ASSERT_EQ(keys.size(), 20u);
    EXPECT_EQ(keys[4], "4=4");
    EXPECT_EQ(keys[5], "extra=x") << "an entry added after a removal takes the removed one's place";
    EXPECT_EQ(keys[19], "19=9");
    // The pointer was taken before the removal, so this also shows that changing the level does
    // not replace leaves already handed out.
    EXPECT_EQ(tree->GetProperty("3"), three);
    EXPECT_EQ(tree->GetProperty("19")->Value(), "9");
    EXPECT_EQ(tree->GetProperty("5"), nullptr);

    // A copy of a level shares its leaves.
    PropertyTree copy;
    copy.SetProperties(tree->Properties());
    EXPECT_EQ(copy.GetProperty("3"), three);
    EXPECT_EQ(copy.GetProperty("extra"), tree->GetProperty("extra"));
}

TEST(JsonTreeMemory, ReadingATreeIntoValuesMakesNoLeafObjects) {
    // Once first, so that what the readers keep for a type is there before counting.
    const auto read = [](const std::shared_ptr<PropertyTree>& tree) {
        // Reads the same tree in three ways: straight into a vector, into JSON guided by the
        // vector's type, and into JSON with no type given.
        const auto list = Json::DeserializeFromPropertyTree<std::vector<int>>(tree);
        const nlohmann::json items = PropertyTreeReader::ToJson(Engine::TypeOf<std::vector<int>>(), *tree);
        const nlohmann::json untyped = PropertyTreeReader::ToJson(nullptr, *tree);
        // A missing or empty result counts as 0, so a failed read shows up as a mismatch in the
        // comparison instead of a crash here.
        return std::vector<std::size_t>{list ? list->size() : 0, items.size(), untyped.size(),
                                        list && !list->empty() ? static_cast<std::size_t>(list->back()) : 0,
                                        items.empty() ? 0 : items.back().get<std::size_t>()};
    };
    read(Json::GetPropertyTreeFromJson("[1,2]"));
    const auto tree = Json::GetPropertyTreeFromJson(ArrayOf(10'000, 10));
    const long long held = AllocationCounter::ThreadLiveBytes();
    // The expected values are three sizes and two last elements, 9999 % 10 = 9. The vectors
    // compared are temporaries and are gone before the counter is read again.
    EXPECT_EQ(read(tree), (std::vector<std::size_t>{10'000, 10'000, 10'000, 9, 9}));
    EXPECT_EQ(AllocationCounter::ThreadLiveBytes(), held) << "the tree keeps its leaves inline";
}

} // namespace
