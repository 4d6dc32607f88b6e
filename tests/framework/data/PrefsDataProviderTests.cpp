/*
 * Checks how a PrefsDataProvider and its formatter turn pushed data into store keys. The formatter
 * cuts each tag group into chunks named after container, position and tag, and lists their names
 * under a meta key; the provider writes them with the profile prefix and deletes what is no longer
 * listed. Each fixture test has its own store file in a temporary folder, and many results are
 * read through a second store opened on that file, so they show what was flushed and not what is
 * in memory.
 */
#include "framework/data/DataErrorCodes.h"
#include "framework/data/DictionaryContainerFormatter.h"
#include "framework/data/PrefsDataProvider.h"
#include "framework/data/StringContainerToDictionaryProviderFormatter.h"

#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/KernelTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Vantrel::Data {
namespace {

// The providers made here work on the fixture's store and must not be used after TearDown has
// released it.
class PrefsDataProviderTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        file = data / "store" / "prefs.db";
        store = std::make_unique<Engine::PreferenceStore>(file);
    }
    void TearDown() override {
        // The store is released while its folder still exists; the base class cleans up
        // afterwards.
        store.reset();
        KernelTestFolder::TearDown();
    }

    // The data identifier "0" is the same one the tests pass to PushData, and it is the first
    // number in names such as "chunk_0_1__A". An empty profile means keys without a prefix.
    std::unique_ptr<PrefsDataProvider> StringProvider(const std::string& profile = "") {
        auto provider = std::make_unique<PrefsDataProvider>(*store);
        provider->SetDataIdentifier("0");
        provider->SetProfileIdentifier(profile);
        provider->SetFormatterObject(std::make_shared<StringContainerToDictionaryProviderFormatter>());
        return provider;
    }
    // Casting to a reference throws std::bad_cast if the provider's formatter does not handle
    // string groups, so a wrong setup cannot go unnoticed.
    static IStringContainerFormatter& Groups(PrefsDataProvider& provider) {
        return dynamic_cast<IStringContainerFormatter&>(*provider.FormatterObject());
    }
    // Relies on SaveAll calling back before it returns; otherwise the result is still null, which
    // the callers assert against or would dereference.
    static DataResult Save(PrefsDataProvider& provider) {
        DataResult result;
        provider.SaveAll([&](const DataResult& r) { result = r; });
        return result;
    }
    // What reached the file: a second store over it.
    std::optional<std::string> OnDisk(const std::string& key) const {
        Engine::PreferenceStore reopened(file);
        // Tells a missing key from one that holds an empty text, which GetString alone might not.
        if (!reopened.HasKey(key)) return std::nullopt;
        return reopened.GetString(key);
    }

    std::filesystem::path file;
    std::unique_ptr<Engine::PreferenceStore> store;
};

// An empty tag yields chunk names without the "__tag" ending, such as "chunk_0_0".
DataMap Group(const std::string& tag, std::string text) {
    DataMap groups;
    groups.Add(tag, std::move(text));
    return groups;
}

TEST_F(PrefsDataProviderTest, ALongTagGroupIsChunkedAndShrinkingDeletesTheSurplusInTheSameSave) {
    auto provider = StringProvider();
    std::string text(600000, 'x');
    // Puts a changing letter at each thousandth position, a to z and then a again, so chunks that
    // are swapped or joined at the wrong place do not compare equal.
    for (std::size_t i = 0; i < text.size(); i += 1000)
        text[i] = static_cast<char>('a' + (i / 1000) % 26);
    Groups(*provider).PushData(Group("A", text), "0");
    const DataResult saved = Save(*provider);
    ASSERT_TRUE(saved && saved->IsSuccess());

    // The text is plain ASCII, so bytes and UTF-16 units agree: 600000 minus two full chunks of
    // 262139 leaves 75722 for the third.
    EXPECT_EQ(OnDisk("chunk_0_0__A")->size(), 262139u);
    EXPECT_EQ(OnDisk("chunk_0_1__A")->size(), 262139u);
    EXPECT_EQ(OnDisk("chunk_0_2__A")->size(), 75722u);
    EXPECT_EQ(OnDisk("dict_formatter_meta_0"), "chunk_0_0__A;chunk_0_1__A;chunk_0_2__A");

    // Read back by a new provider, the chunks join into the text that was cut.
    auto reader = StringProvider();
    reader->LoadAll();
    EXPECT_EQ(*Groups(*reader).PullData().Find("A"), text);

    Groups(*provider).PushData(Group("A", "short"), "0");
    ASSERT_TRUE(Save(*provider)->IsSuccess());
    // The first chunk is overwritten in place, while the second and third would be orphans without
    // a deletion, since the new list no longer names them.
    EXPECT_EQ(OnDisk("chunk_0_0__A"), "short");
    EXPECT_FALSE(OnDisk("chunk_0_1__A"));
    EXPECT_FALSE(OnDisk("chunk_0_2__A"));
    EXPECT_EQ(OnDisk("dict_formatter_meta_0"), "chunk_0_0__A");
}

TEST_F(PrefsDataProviderTest, AProfileprefixesEveryStoreKeyButNotTheListedKeys) {
    auto provider = StringProvider("p2");
    Groups(*provider).PushData(Group("", std::string(10000, 'q')), "0");
    ASSERT_TRUE(Save(*provider)->IsSuccess());
    EXPECT_EQ(OnDisk("p2#chunk_0_0")->size(), 10000u);
    // The prefix belongs to the store key only. The names inside the list stay plain and are
    // prefixed when they are looked up.
    EXPECT_EQ(OnDisk("p2#dict_formatter_meta_0"), "chunk_0_0");
    EXPECT_FALSE(OnDisk("chunk_0_0"));

    bool isEmpty = false;
    provider->IsProfileEmpty("p3", [&](bool success, bool empty) { isEmpty = success && empty; });
    EXPECT_TRUE(isEmpty);
    // The variable is true from the check before, so false afterwards also proves that this
    // callback ran.
    provider->IsProfileEmpty("p2", [&](bool, bool empty) { isEmpty = empty; });
    EXPECT_FALSE(isEmpty);
}

TEST_F(PrefsDataProviderTest, AnEmptiedContainerLeavesNoKeyBehind) {
    auto provider = StringProvider();
    DataMap groups = Group("", "one");
    groups.Add("rare", "two");
    Groups(*provider).PushData(groups, "0");
    ASSERT_TRUE(Save(*provider)->IsSuccess());
    ASSERT_EQ(OnDisk("chunk_0_0__rare"), "two");

    // A push replaces the container's whole content, so an empty map removes both groups. The list
    // key goes as well instead of staying behind with an empty text.
    Groups(*provider).PushData(DataMap(), "0");
    ASSERT_TRUE(Save(*provider)->IsSuccess());
    EXPECT_FALSE(OnDisk("chunk_0_0"));
    EXPECT_FALSE(OnDisk("chunk_0_0__rare"));
    EXPECT_FALSE(OnDisk("dict_formatter_meta_0"));
}

TEST_F(PrefsDataProviderTest, AFailedFlushIsAFailedSave) {
    // A regular file stands where the store would need a folder, so "prefs.db" cannot be created
    // beneath it and the flush fails.
    const auto blocker = data / "blocked";
    ASSERT_TRUE(Engine::Files::WriteText(blocker, "not a folder"));
    Engine::PreferenceStore blocked(blocker / "prefs.db");
    PrefsDataProvider provider(blocked);
    provider.SetDataIdentifier("0");
    provider.SetFormatterObject(std::make_shared<StringContainerToDictionaryProviderFormatter>());
    Groups(provider).PushData(Group("", "value"), "0");
    const DataResult result = Save(provider);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->ErrorCode(), DataErrorCodes::CannotSaveData);
}

TEST_F(PrefsDataProviderTest, AKeyWithTheListSeparatorIsRefusedAndNothingIsWritten) {
    auto provider = std::make_unique<PrefsDataProvider>(*store);
    provider->SetDataIdentifier("-1");
    auto formatter = std::make_shared<DictionaryContainerFormatter>();
    provider->SetFormatterObject(formatter);
    formatter->PushData("good", "1");
    // Names in the list are joined with ";", so this one would read back as the two keys "bad" and
    // "key". The check comes before the first write, which is why "good" is missing from the file
    // too.
    formatter->PushData("bad;key", "2");
    const DataResult result = Save(*provider);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->ErrorCode(), DataErrorCodes::InvalidOperation);
    EXPECT_FALSE(OnDisk("good"));
    EXPECT_FALSE(OnDisk("dict_formatter_meta_-1"));
}

TEST_F(PrefsDataProviderTest, ATagWithTheTagSeparatorIsRefusedByTheFormatter) {
    StringContainerToDictionaryProviderFormatter formatter;
    formatter.PushData(Group("ok", "kept"), "0");
    // "__" separates the tag from the rest of a chunk name, so a tag containing it could not be
    // split off reliably. The refused push leaves the earlier group in place.
    formatter.PushData(Group("a__b", "lost"), "0");
    EXPECT_EQ(formatter.GetData("chunk_0_0__ok"), "kept");
    EXPECT_EQ(formatter.GetAllData().Count(), 1u);
}

TEST_F(PrefsDataProviderTest, DeletingAProfileRemovesExactlyItsListedKeys) {
    auto first = StringProvider("p1");
    Groups(*first).PushData(Group("", "one"), "0");
    ASSERT_TRUE(Save(*first)->IsSuccess());
    auto second = StringProvider("p2");
    Groups(*second).PushData(Group("", "two"), "0");
    ASSERT_TRUE(Save(*second)->IsSuccess());
    store->SetString("p1#unlisted", "stays");

    DataResult result;
    // Called on the provider of p2, so the profile to delete need not be the provider's own.
    // Deletion follows the list of p1 and not the prefix, which is why "p1#unlisted" stays.
    second->DeleteProfileData("p1", [&](const DataResult& r) { result = r; });
    ASSERT_TRUE(result && result->IsSuccess());
    EXPECT_FALSE(store->HasKey("p1#chunk_0_0"));
    EXPECT_FALSE(store->HasKey("p1#dict_formatter_meta_0"));
    EXPECT_TRUE(store->HasKey("p1#unlisted"));
    EXPECT_EQ(store->GetString("p2#chunk_0_0"), "two");
}

TEST(StringContainerFormatter, ChunksAreCountedInUtf16UnitsAndNeverSplitACharacter) {
    StringContainerToDictionaryProviderFormatter formatter;
    // "é" is one unit, the emoji two: the boundary after 262,138 units would fall inside the pair.
    std::string text(262138, 'a');
    text += "\xF0\x9F\x98\x80"; // U+1F600
    text += "\xC3\xA9";
    formatter.PushData(Group("", text), "0");
    // The emoji would raise the first chunk to 262140 units, one above the limit of 262139, so it
    // moves on whole. The second chunk holds it together with the last letter: three units, but
    // six bytes in UTF-8.
    ASSERT_EQ(formatter.GetAllData().Count(), 2u);
    EXPECT_EQ(formatter.GetData("chunk_0_0")->size(), 262138u);
    EXPECT_EQ(*formatter.PullData().Find(""), text);
}

} // namespace
} // namespace Vantrel::Data
