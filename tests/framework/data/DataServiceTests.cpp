/*
 * Drives DataService through simulated program lifetimes: a typical test edits a configuration
 * node, starts the service, changes values, triggers a save or a host event, and then replaces the
 * service with a new one over the same process-wide preference store. What the new service reads
 * shows what was really stored, since values held only in memory end with the old service.
 * Restarts that the service asks for are recorded and carried out later by the test, so the
 * service is not destroyed inside its own call. Configuration for a start must be in the node
 * before that start, and results are read straight after the call except where a timed batch has
 * to run out.
 */
#include "framework/data/DataService.h"

#include "framework/data/CoroutineSaveRequestBatcher.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/data/ISmartPropertyConverter.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Reflect.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/FakeEngineHost.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <algorithm>
#include <vector>

namespace Vantrel::Data {
namespace {

using Configuration::DataConfigNode;
using Configuration::DataContainerConfiguration;
using Configuration::DataContainerDefinition;
using Configuration::SavingMode;

using Vantrel::Testing::FakeEngineHost;

// The key doubles as the unique data identifier, which is why the store keys checked below contain
// it, as in "chunk_Local_0". Serialization stays on the calling thread, so the tests can read a
// save result straight after the call.
DataContainerConfiguration Container(const std::string& key, SavingMode mode, bool batching = false) {
    DataContainerConfiguration configuration = DataConfigNode::DefaultLocalContainer();
    configuration.key = key;
    configuration.uniqueDataIdentifier = key;
    configuration.savingMode = mode;
    configuration.enableSaveBatching = batching;
    configuration.serializeOnThread = false;
    return configuration;
}

// Stored-value converters of the tests: each counts its runs and appends its mark to a text value.
int converterRuns = 0;
// Builds a new property and leaves the given one untouched. The order of the marks shows the order
// of the runs: "ann" becomes "ann+1" and then "ann+1+2". A value that holds no std::string makes
// the any_cast throw std::bad_any_cast.
std::shared_ptr<ISmartProperty<>> Marked(const std::shared_ptr<ISmartProperty<>>& value, const char* mark) {
    ++converterRuns;
    const std::string text = std::any_cast<std::string>(value->ObjectValue());
    return std::make_shared<SmartProperty<std::string>>(text + mark);
}
class FirstFormatConverter final : public ISmartPropertyConverter {
public:
    std::shared_ptr<ISmartProperty<>> ConvertSmartProperty(const std::shared_ptr<ISmartProperty<>>& value) override {
        return Marked(value, "+1");
    }
};
class SecondFormatConverter final : public ISmartPropertyConverter {
public:
    std::shared_ptr<ISmartProperty<>> ConvertSmartProperty(const std::shared_ptr<ISmartProperty<>>& value) override {
        return Marked(value, "+2");
    }
};

// Owns one service at a time, together with the node, host and restart record that the service
// reaches through the callbacks given in Start. Those callbacks capture this fixture, so the
// service has to be gone before the fixture's members are; TearDown sees to that.
class DataServiceTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Engine::MainThreadQueue::SetMainThread();
        Utility::ThreadUtility::SetMainThreadId();
        // The default store is shared by the whole process, so whatever an earlier test left in it
        // has to go before a service can load it.
        Engine::PreferenceStore::Default().DeleteAll();
        node = std::make_shared<DataConfigNode>();
        // Tests change or replace this list before Start. Unless they do, they work with the
        // single container "Local", which is saved on pause and quit but not on each change.
        node->dataContainers = {Container("Local", SavingMode::Minimal)};
    }
    void TearDown() override {
        // The service is stopped before the store is emptied, so nothing it does while stopping
        // can leave values behind for the next test. The Save below then makes the deletion reach
        // the stored file as well.
        Stop();
        Engine::PreferenceStore::Default().DeleteAll();
        Engine::PreferenceStore::Default().Save();
        KernelTestFolder::TearDown();
    }

    // A new service over the same store, like a new start of the program.
    void Start() {
        service = std::make_unique<DataService>();
        // Access is given before Initialize, which needs the configuration. The first callback
        // returns the fixture's node by shared pointer, so edits a test makes to the node are
        // visible to the service and to its successors.
        service->SetCoreAccess({[this] { return node; },
                                [this](std::function<void(bool)> done) {
                                    // The request is only counted and its callback kept.
                                    // Restarting right here would destroy the service while its
                                    // own method, for example SwitchProfile, is still running.
                                    ++restartsRequested;
                                    restartDone = std::move(done);
                                },
                                [this]() -> IEngineHostService* { return &host; }});
        ICoreService& contract = *service;
        contract.Initialize();
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // with its next line.
        ASSERT_TRUE(service->IsInitialized());
    }
    void Stop() {
        // Makes a second Stop harmless: a test may stop the service itself, and TearDown then
        // finds a null pointer.
        if (!service) return;
        ICoreService& contract = *service;
        contract.Deinitialize();
        service.reset();
    }
    // Performs no save of its own, so a value survives only if the service stored it earlier or
    // stores it while being deinitialized. The tests rely on this to tell stored values from
    // values in memory.
    void Restart() {
        Stop();
        Start();
    }
    // What the framework does when the service asked for a restart.
    void CompleteRequestedRestart() {
        ASSERT_TRUE(restartDone);
        auto done = std::move(restartDone);
        // A moved-from std::function has an unspecified content, so it is cleared explicitly. A
        // further call without a new request then fails at the assertion above instead of running
        // an old callback.
        restartDone = nullptr;
        Restart();
        // Runs after the service that handed over this callback has been destroyed and its
        // successor is initialized. The argument reports that the restart itself worked, which is
        // not the same as the outcome a caller of the clearing methods receives.
        done(true);
    }
    // "unset" is the default passed to GetProperty, so getting it back after a restart means that
    // the container had no stored value for the key.
    std::string Value(const std::string& key, const std::string& container) {
        return service->GetProperty<std::string>(key, std::string("unset"), container)->Value();
    }
    void Set(const std::string& key, const std::string& container, const std::string& value) {
        service->GetProperty<std::string>(key, std::string("unset"), container)->SetValue(value);
    }
    // Records a success as the plain key and a failure as key and code, such as
    // "Local:cannot_save_data", so one vector comparison checks number, order and outcome. A
    // failed result must carry an error code, because the optional is dereferenced. The vector is
    // captured by reference and has to outlive the pending callbacks.
    static KeyedDataResultCallback Into(std::vector<std::string>& received) {
        return [&received](const std::string& key, const DataResult& result) {
            received.push_back(key + (result->IsSuccess() ? "" : ":" + *result->ErrorCode()));
        };
    }
    // A DataResult is null until the callback has run. Tests therefore check the pointer first,
    // which proves that the callback came, and only then look at the outcome.
    static DataResultCallback Into(DataResult& received) {
        return [&received](const DataResult& result) { received = result; };
    }

    // Shared with the service through the callback in Start and kept across restarts, so a changed
    // configuration is what the next service reads.
    std::shared_ptr<DataConfigNode> node;
    std::unique_ptr<DataService> service;
    // Stands in for the engine: calling pause or quit on it raises the event the service listens
    // to. It is declared after the service and would be destroyed first, one more reason for
    // TearDown to release the service explicitly.
    FakeEngineHost host;
    int restartsRequested = 0;
    // Callback of the latest restart request, empty when none is waiting. A second request before
    // completion would replace it.
    std::function<void(bool)> restartDone;
};

TEST_F(DataServiceTest, PauseSavesTheMinimalContainerAtOnceAndResumingSavesNothing) {
    Start();
    Set("localeLang", "Local", "fr");
    // The argument false means resuming. "fr" is then lost in the restart, which also shows that
    // stopping the service does not save a Minimal container.
    host.pause(false);
    Restart();
    EXPECT_EQ(Value("localeLang", "Local"), "unset");

    Set("localeLang", "Local", "de");
    host.pause(true);
    Restart();
    EXPECT_EQ(Value("localeLang", "Local"), "de");
}

TEST_F(DataServiceTest, QuitSavesTheMinimalContainer) {
    Start();
    Set("localeLang", "Local", "es");
    host.quit();
    Restart();
    EXPECT_EQ(Value("localeLang", "Local"), "es");
}

TEST_F(DataServiceTest, ARemoteChangeOfTheSavingModeTakesEffect) {
    node->dataContainers.push_back(Container("Eager", SavingMode::Aggresive));
    Start();
    // Both modes are changed in the live node, but the service is told only by
    // NotifyUpdatedExternally. "Local" goes from Minimal to ManualOnly and "Eager" from saving on
    // each change to Minimal.
    node->dataContainers[0].savingMode = SavingMode::ManualOnly; // "Local"
    node->dataContainers[1].savingMode = SavingMode::Minimal;    // "Eager"
    node->NotifyUpdatedExternally();
    Set("localeLang", "Local", "fr");
    Set("coins", "Eager", "5");
    Restart();
    EXPECT_EQ(Value("localeLang", "Local"), "unset");
    EXPECT_EQ(Value("coins", "Eager"), "unset"); // no longer saved on every change
    // The value 6 is stored by the pause, which proves that "Eager" really is Minimal now and not
    // merely switched off.
    Set("coins", "Eager", "6");
    host.pause(true);
    Restart();
    EXPECT_EQ(Value("coins", "Eager"), "6");
}

TEST_F(DataServiceTest, AnAggressiveContainerStoresEveryChange) {
    node->dataContainers.push_back(Container("Eager", SavingMode::Aggresive));
    Start();
    Set("coins", "Eager", "1");
    // No save, pause or quit comes between the change and the restart, so the value can only have
    // been stored by the change itself.
    Restart();
    EXPECT_EQ(Value("coins", "Eager"), "1");
    Set("coins", "Eager", "2");
    Restart();
    EXPECT_EQ(Value("coins", "Eager"), "2");
}

TEST_F(DataServiceTest, PropertySavesWithinTheBatchWindowEndTogetherWithTheirOwnKeys) {
    // ManualOnly keeps other triggers out of the way: what is stored at the end comes from the
    // SaveProperty calls. The last argument turns batching on for this container.
    node->dataContainers.push_back(Container("Batched", SavingMode::ManualOnly, true));
    Start();
    for (const char* key : {"a", "b", "c"})
        Set(key, "Batched", std::string(key) + "1");
    std::vector<std::string> received;
    for (const char* key : {"a", "b", "c"})
        service->SaveProperty(key, Into(received));
    // Nothing may finish inside the SaveProperty calls, since the batch is still waiting for
    // further requests.
    EXPECT_TRUE(received.empty());
    // Polls for at most 400 times 5 ms, about two seconds, and stops as soon as three results are
    // in. The finished batch hands its callbacks to the main thread, here the test's own thread,
    // so they run only when InvokeAwaitingCallbacks is called.
    for (int i = 0; i < 400 && received.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b", "c"}));
    Restart();
    EXPECT_EQ(Value("b", "Batched"), "b1");
}

TEST_F(DataServiceTest, SaveAllCombinesTheFailuresOfTwoContainersInOneResult) {
    auto a = Container("A", SavingMode::ManualOnly);
    auto b = Container("B", SavingMode::ManualOnly);
    // Without automatic initialization both containers exist but are not ready, so each save is
    // refused and SaveAll has two failures to merge.
    a.initializeAutomatically = false;
    b.initializeAutomatically = false;
    node->dataContainers = {a, b};
    Start();
    DataResult result;
    service->SaveAll(Into(result));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->ErrorCode(), std::optional<std::string>("combined_operation_failed"));
    // The details are compared as exact text: one heading, then one line for each container in
    // configuration order, with a line break after the last one too.
    EXPECT_EQ(
        result->ErrorDetails(),
        std::optional<std::string>(
            "Save containers failed with details:\n"
            "Saving container 'A' failed with error 'cannot_save_data'. Error details: Trying to save data "
            "container 'A' before it is initialized..\n"
            "Saving container 'B' failed with error 'cannot_save_data'. Error details: Trying to save data "
            "container 'B' before it is initialized..\n"));
}

TEST_F(DataServiceTest, MovingPropertiesSavesTheTargetFirstThenTheSource) {
    node->dataContainers = {Container("A", SavingMode::ManualOnly), Container("B", SavingMode::ManualOnly)};
    Start();
    Set("moved", "A", "x");
    DataResult saved;
    // Puts the value into A's stored data first. Otherwise its absence from A after the restart
    // would prove nothing about the move.
    service->Save("A", [&](const std::string&, const DataResult& result) { saved = result; });
    ASSERT_TRUE(saved && saved->IsSuccess());

    std::vector<std::string> order;
    // Subscribed after the preparatory save, so the list holds just the saves made by the move.
    service->WillSaveContainer() += [&](const std::string& key) { order.push_back(key); };
    DataResult moved;
    service->MoveProperties("A", "B", Into(moved));
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->IsSuccess());
    // Saving the target first means that an interruption between the two saves leaves the value in
    // both containers; the reverse order could leave it in neither.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));

    Restart();
    EXPECT_EQ(service->GetProperties("A").count("moved"), 0u);
    EXPECT_EQ(Value("moved", "B"), "x");
}

TEST_F(DataServiceTest, AContainerWithAnEmptyCurrentLayoutLoadsItsPreviousLayoutAndStoresItAnew) {
    DataContainerConfiguration old = Container("Save", SavingMode::ManualOnly);
    // The old layout is the last definition of the internal default container, used as the only
    // entry of the history. The last entry counts as the current layout, so this first run stores
    // "level" in the old one.
    old.dataContainerDefinitionHistory = {
        DataConfigNode::DefaultInternalContainer().dataContainerDefinitionHistory.back()};
    old.dataContainerDefinitionHistory.back().enableProfileSupport = true;
    node->dataContainers = {old};
    Start();
    Set("level", "Save", "7");
    DataResult saved;
    service->Save("Save", [&](const std::string&, const DataResult& result) { saved = result; });
    ASSERT_TRUE(saved && saved->IsSuccess());
    Stop();

    DataContainerConfiguration migrated = old;
    // Appending a definition makes it the current layout and turns the old one into its
    // predecessor. The current layout is still empty at this start, so the value has to come from
    // the previous one.
    migrated.dataContainerDefinitionHistory.push_back(
        Container("Save", SavingMode::ManualOnly).dataContainerDefinitionHistory.back());
    node->dataContainers = {migrated};
    Start();
    EXPECT_EQ(Value("level", "Save"), "7");
    Stop();

    // Only the new layout now: the value was stored in it.
    DataContainerConfiguration current = Container("Save", SavingMode::ManualOnly);
    // With the old definition gone from the history there is nothing to fall back on, so reading
    // "7" proves that the second start wrote the value into the new layout without a call to Save.
    node->dataContainers = {current};
    Start();
    EXPECT_EQ(Value("level", "Save"), "7");
}

TEST_F(DataServiceTest, AnUnreadableContainerIsCorruptedRefusesEverySaveAndKeepsItsBytes) {
    auto& store = Engine::PreferenceStore::Default();
    // The stored form of "Local" is written by hand: one chunk, and the list under the meta key
    // that names it. The service finds the chunk through that list and then fails to read it.
    store.SetString("chunk_Local_0", "bm90IGEgdmFsaWQgZ3JhcGg=");
    store.SetString("dict_formatter_meta_Local", "chunk_Local_0");
    store.Save();
    int formatErrors = 0;
    // Start is not used here because the handler must be attached before Initialize; the format
    // error is raised during loading.
    service = std::make_unique<DataService>();
    service->SetCoreAccess({[this] { return node; }, {}, [this]() -> IEngineHostService* { return &host; }});
    service->DataFormatError() += [&](const std::string& key) {
        EXPECT_EQ(key, "Local");
        ++formatErrors;
    };
    ICoreService& contract = *service;
    contract.Initialize();
    EXPECT_EQ(formatErrors, 1);
    EXPECT_FALSE(service->IsDataFormatCorrect("Local"));

    // Changing the value in memory still works and gives the saves something to write. Without a
    // change, unchanged bytes at the end would say little.
    Set("localeLang", "Local", "it");
    std::vector<std::string> received;
    service->Save("Local", Into(received));
    service->SaveImmediately("Local", Into(received));
    service->SaveProperty("localeLang", Into(received));
    host.pause(true);
    EXPECT_EQ(received, (std::vector<std::string>{"Local:cannot_save_data", "Local:cannot_save_data",
                                                  "localeLang:cannot_save_data"}));
    // Overwriting the container would destroy data that might still be recovered, so neither the
    // three refused saves nor the pause may touch the chunk or its list.
    EXPECT_EQ(store.GetString("chunk_Local_0"), "bm90IGEgdmFsaWQgZ3JhcGg=");
    EXPECT_EQ(store.GetString("dict_formatter_meta_Local"), "chunk_Local_0");
}

TEST_F(DataServiceTest, SwitchingProfilesRestartsAndSeparatesTheStoredValues) {
    // The identifier, not the key, decides the store keys: "first" has an empty one and uses plain
    // names, while "second" puts "p2#" before its own.
    node->profiles = std::vector<Configuration::ProfileDefinition>{{"first", ""}, {"second", "p2"}};
    Start();
    EXPECT_EQ(service->CurrentProfileKey(), std::optional<std::string>("first"));
    Set("localeLang", "Local", "en");

    // "en" has not been saved at this point, and a plain restart would lose it. It is read back
    // further down, so switching has to store the values of the profile being left.
    service->SwitchProfile("second");
    EXPECT_EQ(restartsRequested, 1);
    CompleteRequestedRestart();
    EXPECT_EQ(service->CurrentProfileKey(), std::optional<std::string>("second"));
    EXPECT_EQ(Value("localeLang", "Local"), "unset");
    Set("localeLang", "Local", "pl");
    host.pause(true);

    auto& store = Engine::PreferenceStore::Default();
    EXPECT_TRUE(store.HasKey("p2#dict_formatter_meta_Local"));
    // The current profile identifier is stored without a prefix, because it must be readable at a
    // start before the service knows which profile applies.
    EXPECT_TRUE(store.HasKey("dataServiceCurrentProfileId"));
    EXPECT_FALSE(store.HasKey("p2#dataServiceCurrentProfileId"));

    service->SwitchProfile("first");
    CompleteRequestedRestart();
    EXPECT_EQ(Value("localeLang", "Local"), "en");
    service->SwitchProfile("second");
    CompleteRequestedRestart();
    EXPECT_EQ(Value("localeLang", "Local"), "pl");
}

TEST_F(DataServiceTest, SwitchingToTheCurrentOrAnUnknownProfileRestartsNothing) {
    Start();
    // This test configures no profile list, and the current profile then goes by the key
    // "DefaultProfile".
    service->SwitchProfile("DefaultProfile");
    service->SwitchProfile("missing");
    EXPECT_EQ(restartsRequested, 0);
}

TEST_F(DataServiceTest, ClearingWhenNotAllowedIsRefusedAndTheRestartStillReportsItsOutcome) {
    node->allowClear = false;
    Start();
    Set("localeLang", "Local", "en");
    DataResult cleared;
    service->ClearAll(Into(cleared));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->ErrorCode(), std::optional<std::string>("invalid_operation"));
    EXPECT_EQ(Value("localeLang", "Local"), "en");

    // An optional separates a callback that never ran from one that reported false.
    std::optional<bool> restarted;
    service->ClearAllAndReinitialize([&](bool initialized) { restarted = initialized; });
    CompleteRequestedRestart();
    // The restart is completed with true, yet the caller gets false: the refused clearing decides
    // the reported outcome, even though the restart goes ahead.
    EXPECT_EQ(restarted, std::optional<bool>(false));

    std::optional<bool> containerRestarted;
    // The same rule for a single container. The completed restart above emptied restartDone, so
    // CompleteRequestedRestart would fail if this call requested none.
    service->ClearAndReinitialize("Local", [&](bool initialized) { containerRestarted = initialized; });
    CompleteRequestedRestart();
    EXPECT_EQ(containerRestarted, std::optional<bool>(false));
}

TEST_F(DataServiceTest, ARestartReadsTheContainerListOfTheChangedConfiguration) {
    Start();
    EXPECT_FALSE(service->HasContainer("Cloud"));
    node->dataContainers.push_back(Container("Cloud", SavingMode::Minimal));
    // The list is read when a service is initialized, so the added container is expected after the
    // next start.
    Restart();
    EXPECT_TRUE(service->HasContainer("Cloud"));
    EXPECT_TRUE(service->IsContainerInitialized("Cloud"));
}

TEST_F(DataServiceTest, LoadedValuesAreNotWrittenToTheInfoLogOfAReleaseBuild) {
    Start();
    Set("localeLang", "Local", "private-value");
    DataResult saved;
    service->SaveAllImmediately(Into(saved));
    ASSERT_TRUE(saved && saved->IsSuccess());
    Stop();
    // Capturing begins after the value was set and saved, so the texts come from the loading start
    // and what follows it.
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::Info);
    Start();
    EXPECT_EQ(Value("localeLang", "Local"), "private-value");
    const auto texts = log.Texts();
    // Makes sure that the message about loaded properties was captured at all. Without it, the
    // search for the value below would also pass on an empty log.
    const bool namesKey = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("SetProperties in container 'Local'") != std::string::npos &&
               t.find("'localeLang'") != std::string::npos;
    });
    EXPECT_TRUE(namesKey);
#ifdef NDEBUG
    // Checked in release builds only; a debug build makes no statement here about values in the
    // log.
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("private-value"), std::string::npos) << text;
#endif
}

TEST_F(DataServiceTest, AValueStoredAtVersionZeroRunsBothConvertersOnceAndIsStoredAtVersionTwo) {
    Start();
    Set("nick", "Local", "ann");
    DataResult saved;
    service->SaveAllImmediately(Into(saved));
    ASSERT_TRUE(saved && saved->IsSuccess());
    Stop();

    // The definition is added after "ann" was stored without one, so the stored value counts as
    // version 0. With two converters listed the target version is 2, and they run in list order.
    node->dataContainers[0].propertiesDefinitions.push_back(
        {"nick", {"Vantrel.Data.Tests.FirstFormatConverter", "Vantrel.Data.Tests.SecondFormatConverter"}});
    converterRuns = 0;
    Start();
    EXPECT_EQ(Value("nick", "Local"), "ann+1+2");
    // The counter covers both converter classes: 2 means one run of each. It is a global variable,
    // which is why it is reset before the start.
    EXPECT_EQ(converterRuns, 2);

    Restart(); // the converted value was stored: nothing converts again
    EXPECT_EQ(Value("nick", "Local"), "ann+1+2");
    EXPECT_EQ(converterRuns, 2);
}

TEST_F(DataServiceTest, AConverterThatCannotBeCreatedLeavesTheStoredValueUnchanged) {
    Start();
    Set("nick", "Local", "ann");
    DataResult saved;
    service->SaveAllImmediately(Into(saved));
    ASSERT_TRUE(saved && saved->IsSuccess());
    Stop();

    node->dataContainers[0].propertiesDefinitions.push_back(
        {"nick", {"Vantrel.Data.Tests.FirstFormatConverter", "No.Such.Converter"}});
    converterRuns = 0;
    Vantrel::Testing::LogCapture log;
    Start();
    // The first converter could be created, but the result is "ann" and not "ann+1": if one
    // converter of the chain is unavailable, the value is not converted halfway.
    EXPECT_EQ(Value("nick", "Local"), "ann");
    const auto texts = log.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t == "Unable to create converter 'No.Such.Converter'. Data of property 'nick' will not be updated";
    }));
}

TEST_F(DataServiceTest, TheUntypedPropertyIsTheLiveTypedOneAndPersistenceFollowsAvailability) {
    Start();
    IDataService& data = *service;
    auto typed = data.GetProperty<std::string>("nick", std::string("x"), "Local");
    // Asks for the same key with another default. The property already exists, so the write
    // through the typed one must show up here, and neither "x" nor "y" may.
    auto untyped = data.GetProperty("nick", *Engine::TypeOf<std::string>(), std::any(std::string("y")), "Local");
    ASSERT_TRUE(untyped);
    typed->SetValue("zed");
    EXPECT_EQ(std::any_cast<std::string>(untyped->ObjectValue()), "zed");
    EXPECT_TRUE(data.IsPersistanceSupported("Local"));
    EXPECT_FALSE(data.IsPersistanceSupported("Missing"));
}

TEST_F(DataServiceTest, ClearAndRestartReportsTheClearingOutcome) {
    Start();
    Set("localeLang", "Local", "en");
    std::optional<bool> restarted;
    service->ClearAllAndReinitialize([&](bool cleared) { restarted = cleared; });
    CompleteRequestedRestart();
    // Counterpart of the refused clearing: with clearing allowed, the same call reports true once
    // the restart is done.
    EXPECT_EQ(restarted, std::optional<bool>(true));
    EXPECT_EQ(Value("localeLang", "Local"), "unset");
}

TEST_F(DataServiceTest, ClearingTheDefaultProfileKeepsTheCurrentProfileIdentifier) {
    node->profiles = std::vector<Configuration::ProfileDefinition>{{"first", ""}, {"second", "p2"}};
    Start();
    service->SwitchProfile("second");
    CompleteRequestedRestart();
    DataResult cleared;
    // "first" has an empty identifier, so its keys carry no prefix, just like the stored
    // identifier of the current profile. Clearing must spare that key, or the next start would
    // fall back from "second" to another profile.
    service->ClearProfileData("first", Into(cleared));
    ASSERT_TRUE(cleared && cleared->IsSuccess());
    EXPECT_TRUE(Engine::PreferenceStore::Default().HasKey("dataServiceCurrentProfileId"));
    Restart();
    EXPECT_EQ(service->CurrentProfileKey(), std::optional<std::string>("second"));
}

TEST_F(DataServiceTest, GuardedOperationsAreRefusedBeforeInitialization) {
    service = std::make_unique<DataService>();
    std::vector<std::string> received;
    service->Save("Local", Into(received));
    EXPECT_EQ(received, std::vector<std::string>{"Local:cannot_save_data"});
    // Released here because TearDown would otherwise deinitialize a service that was never
    // initialized.
    service.reset();
}

// One configured type name and what it must lead to: whether the running batcher is a
// CoroutineSaveRequestBatcher, and whether an error about the name is logged.
struct BatcherCase {
    std::string configuredName;
    bool isRoutineBatcher;
    bool reportsError;
};

class DataServiceBatcher : public DataServiceTest, public ::testing::WithParamInterface<BatcherCase> {};

TEST_P(DataServiceBatcher, TheConfiguredBatcherStartsAndSavesOrTheTimerBatcherTakesOver) {
    node->saveRequestBatcherTypeName = GetParam().configuredName;
    node->dataContainers = {Container("Local", SavingMode::Minimal, true)};
    Vantrel::Testing::LogCapture log(FilteredLogger::Severity::Error);
    Start();
    const auto errors = log.Texts();
    // Two messages count: the type was not found, or it was found but could not be created as a
    // batcher. Other errors are ignored.
    const bool named = std::any_of(errors.begin(), errors.end(), [](const std::string& text) {
        return text.starts_with("Could not find type '") || text.starts_with("Could not create instance of");
    });
    EXPECT_EQ(named, GetParam().reportsError);
    const SaveRequestBatcher* batcher = service->SaveController().Batcher();
    // Holds for the unusable names too, since a fallback batcher has to be in place for batching
    // containers to be saved.
    ASSERT_NE(batcher, nullptr);
    EXPECT_EQ(dynamic_cast<const CoroutineSaveRequestBatcher*>(batcher) != nullptr, GetParam().isRoutineBatcher);

    Set("localeLang", "Local", "de");
    std::vector<std::string> received;
    service->Save("Local", Into(received));
    service->Save("Local", Into(received)); // held beside the first while it is busy or batching
    DataResult all;
    service->SaveAllImmediately(Into(all)); // runs what is held, whichever batcher holds it
    ASSERT_TRUE(all && all->IsSuccess());
    EXPECT_EQ(received, (std::vector<std::string>{"Local", "Local"}));
    Restart();
    EXPECT_EQ(Value("localeLang", "Local"), "de");
}

// Short names and full names with namespace are both accepted. The last two cases fail
// differently: one type does not exist, the other exists but is no batcher. Tests are named by
// index, Case0 to Case5, because test names may not contain the dots of the type names.
INSTANTIATE_TEST_SUITE_P(
    , DataServiceBatcher,
    ::testing::Values(BatcherCase{"TaskSaveRequestBatcher", false, false},
                      BatcherCase{"CoroutineSaveRequestBatcher", true, false},
                      BatcherCase{"Vantrel.Data.CoroutineSaveRequestBatcher", true, false},
                      BatcherCase{"Vantrel.Data.TaskSaveRequestBatcher", false, false},
                      BatcherCase{"No.Such.Batcher", false, true},
                      BatcherCase{"Vantrel.Data.PrefsDataProvider", false, true}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
} // namespace Vantrel::Data

// Registers the converters under the names used in the property definitions above, which must
// match exactly. The classes live in an unnamed namespace, so the registration has to stay in this
// source file to see them.
ENGINE_REFLECT_BASES(Vantrel::Data::FirstFormatConverter, "Vantrel.Data.Tests.FirstFormatConverter",
                     BASES(Vantrel::Data::ISmartPropertyConverter));
ENGINE_REFLECT_BASES(Vantrel::Data::SecondFormatConverter, "Vantrel.Data.Tests.SecondFormatConverter",
                     BASES(Vantrel::Data::ISmartPropertyConverter));
