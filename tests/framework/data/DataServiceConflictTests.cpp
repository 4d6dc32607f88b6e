// A provider that reports data conflicts, across two containers of the real data service.
#include "framework/data/DataService.h"

#include "framework/data/IConflictingDataProviders.h"
#include "framework/data/KeysStoringDictionaryDataProvider.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Reflect.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Data::Testing {

// Keeps its data in the process-wide preference store; when it starts (not read-only) it begins a
// conflict check and reports a conflict, and ends the check only when the test says so.
class ConflictReportingProvider final : public KeysStoringDictionaryDataProvider {
public:
    // Lists the providers that have opened a check, in the order they started. The pointers own
    // nothing and are valid only while the service keeps its containers, so SetUp empties the list
    // for each test.
    static inline std::vector<ConflictReportingProvider*> checking;
    // Static, so that the decision callbacks need to capture only an identifier and not the
    // provider itself.
    static inline std::vector<std::string> decisions;

    bool IsAvailable() const override { return true; }
    void CanSave(DataResultCallback callback) override { Report(callback, DataOperationResult::Success()); }

    using KeysStoringDictionaryDataProvider::Initialize;
    // The base class starts first, then the check is opened and the conflict reported. The check
    // is left open on purpose, so a test can choose when each container finishes. A read-only
    // start returns early and never reports a conflict of its own.
    void Initialize(bool readOnly, DataResultCallback callback) override {
        KeysStoringDictionaryDataProvider::Initialize(readOnly, std::move(callback));
        if (readOnly) return;
        WillCheckDataConflict()();
        auto alternative = std::make_shared<ConflictReportingProvider>();
        // The suffix keeps the two sides apart in the shared store's naming: container A's
        // alternative is identified as "A-cloud".
        alternative->SetDataIdentifier(DataIdentifier() + "-cloud");
        ConflictingProvidersMap map{
            {"", std::make_shared<Pair>(Pair{shared_from_this_or_null(), alternative})}};
        const std::string id = DataIdentifier();
        DataUpdateConflict()(
            map, [id] { decisions.push_back(id + ":current"); },
            [id] { decisions.push_back(id + ":alternative"); },
            [id] { decisions.push_back(id + ":failed"); });
        checking.push_back(this);
    }
    // Ends the check that Initialize opened. Call it once for each entry in checking, while the
    // service is still alive.
    void FinishCheck() { DataConflictChecked()(); }

protected:
    std::string GetString(const std::string& key) override { return Store().GetString(key); }
    void SetString(const std::string& key, const std::string& value) override {
        Store().SetString(key, value);
    }
    void DeleteKey(const std::string& key) override { Store().DeleteKey(key); }
    // Saving the store writes everything in it, so the variants for one key and for selected keys
    // simply come here.
    void PersistAll(DataResultCallback callback) override {
        Store().Save();
        Report(callback, DataOperationResult::Success());
    }
    void PersistSelectedKeys(const std::vector<std::string>&, DataResultCallback callback) override {
        PersistAll(std::move(callback));
    }
    void PersistKey(const std::string&, DataResultCallback callback) override {
        PersistAll(std::move(callback));
    }

private:
    // Holds the two sides for the controller. The alternative is kept alive by this pair, while
    // the current provider belongs to its container and is only pointed to.
    struct Pair final : IConflictingDataProviders {
        Pair(std::shared_ptr<IDataProvider> current, std::shared_ptr<IDataProvider> alternative)
            : current(std::move(current)), alternative(std::move(alternative)) {}
        std::shared_ptr<IDataProvider> CurrentDataProvider() const override { return current; }
        std::shared_ptr<IDataProvider> AlternativeDataProvider() const override { return alternative; }
        std::shared_ptr<IDataProvider> current;
        std::shared_ptr<IDataProvider> alternative;
    };
    // The container holds this provider; the pair names it by an unowned alias so that the controller
    // recognises its own provider.
    std::shared_ptr<IDataProvider> shared_from_this_or_null() {
        // Sharing ownership with an empty pointer gives a non-null pointer with no reference
        // count, so dropping it never deletes the provider. It also does not keep the provider
        // alive, so it must not be used after the container has released it.
        return std::shared_ptr<IDataProvider>(std::shared_ptr<void>(), this);
    }
    static Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Default(); }
};

// Registers the provider under the name that SetUp writes into providerTypeName. The two strings
// must stay equal, or the service cannot create the provider from its configuration.
ENGINE_REFLECT_BASES(ConflictReportingProvider, "Vantrel.Data.Testing.ConflictReportingProvider",
                     BASES(KeysStoringDictionaryDataProvider));

namespace {

using Configuration::DataConfigNode;
using Configuration::DataContainerConfiguration;

// Runs a real DataService with exactly two containers, both backed by the reporting provider
// above.
class DataServiceConflictTest : public Vantrel::Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        Engine::MainThreadQueue::SetMainThread();
        Utility::ThreadUtility::SetMainThreadId();
        ConflictReportingProvider::checking.clear();
        ConflictReportingProvider::decisions.clear();
        node = std::make_shared<DataConfigNode>();
        // Removes the containers a new node starts with, so that only A and B can open checks.
        node->dataContainers.clear();
        for (const char* key : {"A", "B"}) {
            DataContainerConfiguration configuration = DataConfigNode::DefaultLocalContainer();
            configuration.key = key;
            // The provider's identifier comes from here, which is why the recorded decisions begin
            // with "A:" or "B:".
            configuration.uniqueDataIdentifier = key;
            configuration.serializeOnThread = false;
            configuration.dataContainerDefinitionHistory.back().providerTypeName =
                "Vantrel.Data.Testing.ConflictReportingProvider";
            node->dataContainers.push_back(configuration);
        }
        service = std::make_unique<DataService>();
        service->SetCoreAccess(
            {[this] { return node; }, {}, [] { return static_cast<IEngineHostService*>(nullptr); }});
        // Subscribed before the test calls Initialize, since the providers begin reporting during
        // that call.
        service->DataConflict() +=
            [this](const std::shared_ptr<IDataConflict>& conflict) { raised.push_back(conflict); };
    }
    void TearDown() override {
        ICoreService& contract = *service;
        contract.Deinitialize();
        service.reset();
        Engine::PreferenceStore::Default().DeleteAll();
        KernelTestFolder::TearDown();
    }

    std::shared_ptr<DataConfigNode> node;
    std::unique_ptr<DataService> service;
    std::vector<std::shared_ptr<IDataConflict>> raised;
};

TEST_F(DataServiceConflictTest, TwoContainersGiveOneConflictAfterBothChecksAndTheFirstDecisionWins) {
    ICoreService& contract = *service;
    contract.Initialize();
    // Both providers must have started by the time Initialize returns, in configuration order:
    // index 0 is A and index 1 is B.
    ASSERT_EQ(ConflictReportingProvider::checking.size(), 2u);
    ConflictReportingProvider::checking[0]->FinishCheck();
    EXPECT_TRUE(raised.empty());
    // An open check does not count as resolving; that state begins when the conflict is raised.
    EXPECT_FALSE(service->IsResolvingConflict());
    ConflictReportingProvider::checking[1]->FinishCheck();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(service->IsResolvingConflict());

    const auto& conflicts = raised[0]->DataContainersConflicts();
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts[0].first, "A");
    EXPECT_EQ(conflicts[1].first, "B");
    EXPECT_NE(raised[0]->GetCurrentReadOnlyDataContainer("A"), nullptr);
    EXPECT_NE(raised[0]->GetAlternativeReadOnlyDataContainer("B"), nullptr);

    // B is decided alone, so UseCurrentData on the whole conflict affects only A, and
    // ConflictResolutionFailed then finds nothing undecided. That leaves exactly two entries, with
    // B's before A's.
    conflicts[1].second->UseAlternativeData();
    raised[0]->UseCurrentData();
    raised[0]->ConflictResolutionFailed();
    EXPECT_EQ(ConflictReportingProvider::decisions, (std::vector<std::string>{"B:alternative", "A:current"}));
    EXPECT_TRUE(raised[0]->IsResolved());
}

} // namespace
} // namespace Vantrel::Data::Testing
