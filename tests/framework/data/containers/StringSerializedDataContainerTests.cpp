/*
 * Checks that records saved by the two kinds of data container can be read back from the
 * preference store, and that refused tags, unreadable data and worker failures come back as
 * errors. A test builds records, saves them through a container made by the fixture and looks at
 * the raw store entries; the round trips read through a second container, so data held in memory
 * cannot pass for stored data. A save may run on a worker, and its result then arrives when the
 * main-thread queue is drained. Serializer settings are shared static state, so the test that
 * changes them puts them back.
 */
#include "framework/data/DataErrorCodes.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/containers/DataContainerUtility.h"
#include "framework/data/containers/DictionaryDataContainer.h"
#include "framework/data/containers/StringSerializedDataContainer.h"
#include "framework/data/serialization/BinarySerializer.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace Vantrel::Data {
namespace {

using Configuration::DataConfigNode;
using Configuration::DataContainerDefinition;

// The request and loading fields get the same container and tag, so a test that moves a record to
// another tag changes them afterwards.
std::shared_ptr<PropertyData> Record(const std::string& key, std::shared_ptr<ISmartProperty<>> value,
                                     const std::string& tag = "") {
    auto record = std::make_shared<PropertyData>();
    record->Key = key;
    record->SetProperty(std::move(value));
    record->RequestDataContainerKey = "Local";
    record->LoadingDataContainerKey = "Local";
    record->RequestTag = tag;
    record->LoadingTag = tag;
    return record;
}

class DataContainerTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // Makes the test's own thread the main one, because the tests drain the main-thread queue
        // from here.
        Engine::MainThreadQueue::SetMainThread();
    }

    // A container set up from a definition, like the default "Local" one.
    template <class Container>
    std::shared_ptr<Container> Make(bool onThread, const DataContainerDefinition& definition,
                                    const std::string& profile = "") {
        auto container = std::make_shared<Container>();
        container->SetupProvider("0", profile, &definition);
        container->SetSerializeOnThread(onThread);
        container->Initialize(nullptr);
        return container;
    }
    std::shared_ptr<StringSerializedDataContainer> Local(bool onThread = false) {
        return Make<StringSerializedDataContainer>(
            onThread, DataConfigNode::DefaultLocalContainer().dataContainerDefinitionHistory.back());
    }

    DataResult SaveAll(DataContainer& container, const PropertiesData& records, bool force = false) {
        // The callback shares ownership of the result. If it runs after the wait below has given
        // up, it still writes to live memory.
        auto result = std::make_shared<DataResult>();
        container.SaveAll(records, force, [result](const DataResult& r) { *result = r; });
        // A result that is already there skips the loop. A save on a worker needs the queue
        // drained before its callback can run. After 5000 rounds, at least five seconds, the wait
        // ends and an empty result is returned, so a caller should check it before reading through
        // it.
        for (int i = 0; i < 5000 && !*result; ++i) {
            Engine::MainThreadQueue::Instance().Drain();
            if (!*result) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *result;
    }
    static std::string Stored(const std::string& key) {
        return Engine::PreferenceStore::Default().GetString(key);
    }
    static bool IsStored(const std::string& key) { return Engine::PreferenceStore::Default().HasKey(key); }
};

TEST_F(DataContainerTest, EachTagIsAGroupAndATagThatEmptiesLeavesStorage) {
    // The store entries must be the same whether the save runs on the calling thread or on a
    // worker.
    for (const bool onThread : {false, true}) {
        SCOPED_TRACE(onThread ? "on a worker" : "on the calling thread");
        auto container = Local(onThread);
        PropertiesData records;
        records["coins"] = Record("coins", std::make_shared<SmartProperty<std::int32_t>>(10));
        records["seenIntro"] = Record("seenIntro", std::make_shared<SmartProperty<bool>>(true), "rare");
        const DataResult saved = SaveAll(*container, records);
        ASSERT_TRUE(saved && saved->IsSuccess()) << saved->ErrorDetails().value_or("");
        EXPECT_TRUE(IsStored("chunk_0_0"));
        EXPECT_TRUE(IsStored("chunk_0_0__rare"));
        // The meta entry lists the stored chunk keys, joined by ";". A tag is added to the chunk
        // key after "__", so "rare" gives "chunk_0_0__rare" and records without a tag go to plain
        // "chunk_0_0".
        EXPECT_EQ(Stored("dict_formatter_meta_0"), "chunk_0_0;chunk_0_0__rare");

        // The only "rare" property moves to the untagged group.
        records["seenIntro"]->RequestTag = "";
        records["seenIntro"]->LoadingTag = "";
        ASSERT_TRUE(SaveAll(*container, records)->IsSuccess());
        EXPECT_TRUE(IsStored("chunk_0_0"));
        // The group lost its only record, so its entry and its name in the meta list both have to
        // go.
        EXPECT_FALSE(IsStored("chunk_0_0__rare"));
        EXPECT_EQ(Stored("dict_formatter_meta_0"), "chunk_0_0");

        // A new container reads both records back under their tags.
        auto reader = Local();
        PropertiesData loaded;
        ASSERT_TRUE(reader->TryLoadAll(loaded, nullptr));
        ASSERT_EQ(loaded.size(), 2u);
        // std::any_cast throws when the type differs, so this also checks that the value came back
        // as a bool.
        EXPECT_EQ(std::any_cast<bool>(loaded["seenIntro"]->property->ObjectValue()), true);
        EXPECT_EQ(loaded["seenIntro"]->LoadingTag, "");
        // Empties the shared store, so the worker pass cannot succeed on entries written by the
        // first pass.
        Engine::PreferenceStore::Default().DeleteAll();
        ASSERT_TRUE(Engine::PreferenceStore::Default().Save());
    }
}

TEST_F(DataContainerTest, ATagWithTheSeparatorIsRefusedWithAClearError) {
    auto container = Local();
    PropertiesData records;
    // The tag contains "__", the same characters that join a tag to its chunk key. A key such as
    // "chunk_0_0__x__y" could not be split again in only one way.
    records["a"] = Record("a", std::make_shared<SmartProperty<std::int32_t>>(1), "x__y");
    const DataResult result = SaveAll(*container, records);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->ErrorCode(), DataErrorCodes::SerializationError);
    EXPECT_NE(result->ErrorDetails()->find("x__y"), std::string::npos);
    // The missing meta entry shows that the refused save did not list any chunk as stored.
    EXPECT_FALSE(IsStored("dict_formatter_meta_0"));
}

TEST_F(DataContainerTest, AContainerWhoseLoadFailedRefusesToSaveAndKeepsTheTextInItsBackupEntry) {
    Engine::PreferenceStore::Default().SetString("chunk_0_0",
                                                 "bm90IGEgdmFsaWQgZ3JhcGg="); // Base64, not a graph
    // Names the planted chunk in the meta entry, which points the load at the text it cannot read.
    Engine::PreferenceStore::Default().SetString("dict_formatter_meta_0", "chunk_0_0");
    Testing::LogCapture log;
    auto container = Local();
    PropertiesData loaded;
    EXPECT_FALSE(container->TryLoadAll(loaded, nullptr));

    PropertiesData records;
    records["coins"] = Record("coins", std::make_shared<SmartProperty<std::int32_t>>(10));
    auto result = std::make_shared<DataResult>();
    // Uses the same container as the failed load, because the refusal follows from that failure.
    // Saving here would replace text that might still be recovered.
    container->SaveProperties(records, true, [result](const DataResult& r) { *result = r; });
    // The queue is not drained, so the callback must have run before SaveProperties returned.
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->ErrorCode(), DataErrorCodes::CannotSaveData);
    EXPECT_EQ(Stored("chunk_0_0"), "bm90IGEgdmFsaWQgZ3JhcGg="); // nothing was dropped

    const std::string backupKey = container->BackupKey();
    // Only the start of the key is fixed here; the container itself supplies the full key used in
    // the checks below.
    EXPECT_TRUE(backupKey.starts_with("dataContainerBackup_StringSerializedDataContainer")) << backupKey;
    EXPECT_EQ(Stored(backupKey), "bm90IGEgdmFsaWQgZ3JhcGg=");
    // The backup belongs in the preference store, so no dump folder may appear on disk.
    EXPECT_FALSE(std::filesystem::exists(persistent / "DataContainerDump"));
    const auto texts = log.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find("Saved unreadable data backup in store entry '" + backupKey + "'") != std::string::npos;
    }));
}

TEST_F(DataContainerTest, AFailureWhileSerializingOnAWorkerComesBackAsAnError) {
    // A converter that fails while the worker writes the type table.
    struct FailingConverter final : ::Vantrel::Serialization::ITypeNameConverter {
        std::string ConvertToTypeName(const Engine::TypeInfo*) override {
            throw std::runtime_error("disk of names is full");
        }
        const Engine::TypeInfo* ConvertToType(std::string_view) override { return nullptr; }
    };
    ::Vantrel::Serialization::BinarySerializerSettings failing;
    // These settings apply to every user of the serializer in the process. The defaults are
    // therefore put back right after the save, before an assertion can end the test early.
    failing.typeNameConverter = std::make_shared<FailingConverter>();
    ::Vantrel::Serialization::BinarySerializer::Reinitialize(failing);
    auto container = Local(true);
    PropertiesData records;
    records["coins"] = Record("coins", std::make_shared<SmartProperty<std::int32_t>>(10));
    // Waits for the worker's answer before the settings are restored, since the worker needs the
    // failing converter while it serializes.
    const DataResult result = SaveAll(*container, records);
    ::Vantrel::Serialization::BinarySerializer::Reinitialize(
        ::Vantrel::Serialization::BinarySerializer::DefaultBinarySettings());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->ErrorCode(), DataErrorCodes::SerializationError);
    // The text of the exception thrown on the worker has to survive the way back to the caller.
    EXPECT_NE(result->ErrorDetails()->find("disk of names is full"), std::string::npos);
}

TEST_F(DataContainerTest, AnOlderSnapshotThatFinishesLastIsDropped) {
    auto container = Local(true);
    auto value = std::make_shared<SmartProperty<std::int32_t>>(1);
    PropertiesData first;
    first["coins"] = Record("coins", value);
    PropertiesData big = first; // the first save writes much more, so it tends to finish last
    for (int i = 0; i < 3000; ++i)
        big["filler" + std::to_string(i)] = Record(
            "filler" + std::to_string(i), std::make_shared<SmartProperty<std::string>>(std::string(50, 'f')));
    auto older = std::make_shared<DataResult>();
    container->SaveAll(big, false, [older](const DataResult& r) { *older = r; });
    // Copying the map copies only pointers to the records. Putting a new record under "coins"
    // leaves the older map's record at 1, so the two snapshots differ; setting the value in place
    // would change both.
    PropertiesData second = big;
    second["coins"] = Record("coins", std::make_shared<SmartProperty<std::int32_t>>(2));
    const DataResult newer = SaveAll(*container, second, true); // synchronous: pushed first
    ASSERT_TRUE(newer && newer->IsSuccess());
    // The older save is still waited for, up to 5000 rounds, so that its late finish has happened
    // before the store is read.
    for (int i = 0; i < 5000 && !*older; ++i) {
        Engine::MainThreadQueue::Instance().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A save dropped in favour of a newer one still answers its caller, and it answers with
    // success.
    ASSERT_TRUE(*older && (*older)->IsSuccess());
    auto reader = Local();
    std::shared_ptr<PropertyData> coins;
    ASSERT_TRUE(reader->TryLoad("coins", coins));
    EXPECT_EQ(std::any_cast<std::int32_t>(coins->property->ObjectValue()), 2);
}

TEST_F(DataContainerTest, TheFactoryPicksTheKindByFormatter) {
    // The cast gives null for any other kind of container, so each check proves the exact choice
    // made for the formatter name.
    EXPECT_TRUE(std::dynamic_pointer_cast<StringSerializedDataContainer>(
        DataContainerUtility::CreateDataContainer(DataContainerDefinition::StringFormatterTypeName)));
    EXPECT_TRUE(std::dynamic_pointer_cast<DictionaryDataContainer>(
        DataContainerUtility::CreateDataContainer(DataContainerDefinition::DictionaryFormatterTypeName)));
    Testing::LogCapture log;
    EXPECT_FALSE(DataContainerUtility::CreateDataContainer("No.Such.Formatter"));
    EXPECT_TRUE(log.Contains("Invalid formatter type."));
}

TEST_F(DataContainerTest, TheInternalContainerStoresOneJsonEntryPerProperty) {
    // The profile "p2" is passed although the internal definition has profile support switched
    // off. The store keys must therefore have no prefix, and the reader below, made without a
    // profile, has to find the same entry.
    auto container = Make<DictionaryDataContainer>(
        false, DataConfigNode::DefaultInternalContainer().dataContainerDefinitionHistory.back(), "p2");
    PropertiesData records;
    records["dataServiceCurrentProfileId"] =
        Record("dataServiceCurrentProfileId", std::make_shared<SmartProperty<std::string>>("p2"));
    ASSERT_TRUE(SaveAll(*container, records)->IsSuccess());
    EXPECT_EQ(Stored("dict_formatter_meta_0"), "dataServiceCurrentProfileId"); // no profile prefix
    // The quotes are part of the search, because the entry is JSON text and a JSON string is
    // written in quotes.
    EXPECT_NE(Stored("dataServiceCurrentProfileId").find("\"p2\""), std::string::npos);
    auto reader = Make<DictionaryDataContainer>(
        false, DataConfigNode::DefaultInternalContainer().dataContainerDefinitionHistory.back());
    std::shared_ptr<PropertyData> read;
    ASSERT_TRUE(reader->TryLoad("dataServiceCurrentProfileId", read));
    EXPECT_EQ(std::any_cast<std::string>(read->property->ObjectValue()), "p2");

    auto result = std::make_shared<DataResult>();
    // One key exists and the other does not. The call fails as a whole with PropertyNotFound and
    // the existing entry stays, so nothing is deleted when a key is missing.
    container->DeleteProperties({"dataServiceCurrentProfileId", "absent"}, false,
                                [result](const DataResult& r) { *result = r; });
    EXPECT_EQ((*result)->ErrorCode(), DataErrorCodes::PropertyNotFound);
    EXPECT_TRUE(IsStored("dataServiceCurrentProfileId"));
}

} // namespace
} // namespace Vantrel::Data
