// The chosen language is the data property "localeLang" of the local container: a new start of the
// services over the same store begins with it.
#include "LocalizationTestSupport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/io/PreferenceStore.h"
#include "framework/data/DataService.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"
#include "framework/kernel/FakeEngineHost.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel::Localization::Testing {
namespace {

using Vantrel::Testing::FakeEngineHost;

// Runs the real data service under the localization service. The preference store and `dataNode`
// outlive a Stop(), so Stop() followed by Start() acts as a restart of the game.
class SavedLanguage : public Vantrel::Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        ::Engine::MainThreadQueue::SetMainThread();
        Utility::ThreadUtility::SetMainThreadId();
        ::Engine::PreferenceStore::Default().DeleteAll();
        _systemLanguage = ::Engine::Device::systemLanguage();
        ::Engine::Device::SetSystemLanguage(::Engine::SystemLanguage::English);
        dataNode = std::make_shared<Data::Configuration::DataConfigNode>();
        Data::Configuration::DataContainerConfiguration local =
            Data::Configuration::DataConfigNode::DefaultLocalContainer();
        // Saving without a worker thread means that what Stop() saves is in the store before the
        // next start reads it.
        local.serializeOnThread = false;
        dataNode->dataContainers = {local};
    }
    void TearDown() override {
        // Stopping comes before DeleteAll() because quitting saves; the other way round, the
        // chosen language would be written back and reach the next test.
        Stop();
        CoreSeam::SetConfig(nullptr);
        ::Engine::PreferenceStore::Default().DeleteAll();
        ::Engine::PreferenceStore::Default().Save();
        ::Engine::Device::SetSystemLanguage(_systemLanguage);
        KernelTestFolder::TearDown();
    }

    // Starts the data service, then the localization service over the document.
    void Start(const std::string& json) {
        data = std::make_unique<Data::DataService>();
        // The service is given its configuration node and engine host here, before Initialize(),
        // instead of taking them from a running Core. The middle function ignores the callback
        // handed to it.
        data->SetCoreAccess({[this] { return dataNode; }, [](std::function<void(bool)>) {},
                             [this]() -> IEngineHostService* { return &host; }});
        ICoreServiceBase& contract = *data;
        contract.Initialize();
        ASSERT_TRUE(data->IsInitialized());
        // Published before localization starts, since that start already looks up the saved
        // language.
        CoreSeam::SetService<Data::IDataService>(data.get());
        LogCapture quiet;
        localization = StartService(json);
        ASSERT_TRUE(localization);
    }
    // Quits (the data service saves) and stops both.
    void Stop() {
        // The checks on `data` let TearDown() call this again after a test has already stopped
        // everything.
        if (data) host.quit();
        StopService(localization);
        // Localization is stopped while the data service is still published; the pointer is then
        // withdrawn before its target is destroyed.
        CoreSeam::SetService<Data::IDataService>(nullptr);
        if (data) {
            ICoreServiceBase& contract = *data;
            contract.Deinitialize();
            data.reset();
        }
    }
    // Asks the running data service, not the file behind it, so it can't be used after Stop(). An
    // empty string means that no language was stored.
    std::string Stored() {
        return data->GetProperty<std::string>("localeLang", std::string(), data->DefaultLocalContainerKey())
            ->Value();
    }

    std::shared_ptr<Data::Configuration::DataConfigNode> dataNode;
    FakeEngineHost host;
    std::unique_ptr<Data::DataService> data;
    std::unique_ptr<LocalizationService> localization;

private:
    ::Engine::SystemLanguage _systemLanguage = ::Engine::SystemLanguage::Unknown;
};

TEST_F(SavedLanguage, AChosenLanguageIsKeptAtTheNextStart) {
    Start(StandardSection());
    EXPECT_EQ(localization->ActiveLanguage()->Name(), "English");
    localization->SetActiveLanguage("Japanese");
    EXPECT_EQ(Stored(), "Japanese");
    Stop();

    Start(StandardSection());
    ASSERT_NE(localization->ActiveLanguage(), nullptr);
    EXPECT_EQ(localization->ActiveLanguage()->Name(), "Japanese");
}

TEST_F(SavedLanguage, ASavedLanguageNoLongerSupportedFallsBackAndTheFallbackIsStored) {
    Start(StandardSection());
    localization->SetActiveLanguage("Arabic");
    Stop();

    std::string json = StandardSection();
    // 19 is the length of "rightToLeft": true with its quotes. Arabic is the only entry with that
    // setting, so only Arabic becomes unsupported.
    json.replace(json.find("\"rightToLeft\": true"), 19, "\"rightToLeft\": true, \"isSupported\": false");
    // The steps of Start() are repeated here so that this test's own log capture surrounds the
    // localization start.
    data = std::make_unique<Data::DataService>();
    data->SetCoreAccess({[this] { return dataNode; }, [](std::function<void(bool)>) {},
                         [this]() -> IEngineHostService* { return &host; }});
    ICoreServiceBase& contract = *data;
    contract.Initialize();
    CoreSeam::SetService<Data::IDataService>(data.get());
    LogCapture log;
    localization = StartService(json);

    EXPECT_TRUE(log.Contains("Language `Arabic` is in config, but is unsupported."))
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(localization->ActiveLanguage()->Name(), "English");
    // The fallback replaces the stored "Arabic", so the next start wouldn't meet the unsupported
    // name again.
    EXPECT_EQ(Stored(), "English");
}

} // namespace
} // namespace Vantrel::Localization::Testing
