/*
 * Runs CoreInitializer against a small core class whose slots are filled by fake services, and
 * checks start order, failure handling, time limits, waiting for remote configuration and
 * shutdown. The fakes note their starts and stops in one process-wide list, and static switches
 * decide how the reporting services answer. A case builds a JSON configuration, passes it to the
 * fixture's Make, which also restricts the visible service types, and then starts the initializer.
 * Because these records and switches are static, SetUp resets them before each test. The types for
 * duplicates and cycles are registered by the cases that need them, before the start.
 */
#include "framework/kernel/initialization/CoreInitializer.h"

#include "framework/kernel/LogCapture.h"

#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "framework/data/DataService.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/assets/AssetsService.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/localization/ILocalizationService.h"
#include "../LocalizationServiceStub.h"
#include "framework/testplugins/IPluginsService.h"
#include "framework/ui/IUIService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Tests {

// What the fake services did, in order.
std::vector<std::string>& Started() {
    // A static inside the function is created on first use, so the list exists whenever a service
    // or a test first touches it. Starts are noted by plain name and stops with a leading "-", so
    // one list can hold both.
    static std::vector<std::string> started;
    return started;
}

// Whether every slot of the test core class was filled when the first service started.
std::function<bool()>& SlotsFilledCheck() {
    static std::function<bool()> check;
    return check;
}
// Written at most once per run, by the first service that records its start. It stays false when
// no check was set, so a case that reads it has to set SlotsFilledCheck before starting.
bool& SlotsFilledAtFirstStart() {
    static bool filled = false;
    return filled;
}

template <class Self> void Record(const char* name) {
    // An empty list is what marks the first start, so the check has to run before the name is
    // added. It looks at the slots while the first service is starting, which shows whether they
    // were filled beforehand and not just by the end.
    if (Started().empty() && SlotsFilledCheck()) SlotsFilledAtFirstStart() = SlotsFilledCheck()();
    Started().push_back(name);
}

class FakeLoggerConfigurator final : public CoreService, public FilteredLoggerConfigurator::ILoggerConfiguratorService {
public:
    FilteredLogger::ILoggerOutputConfig* LoggerOutputConfig() override { return nullptr; }

protected:
    void Initialize() override { Record<FakeLoggerConfigurator>("LoggerConfigurator"); }
    void Deinitialize() override { Started().push_back("-LoggerConfigurator"); }
};

// The real data service's contract, with a start and stop that only record themselves.
class FakeDataService final : public Data::DataService {
public:
    // Runs on across tests and is never set back, so a case has to compare it with a value it took
    // earlier and not with a fixed number.
    static inline int constructed = 0;
    FakeDataService() { ++constructed; }

protected:
    void Initialize(std::function<void(bool)> callback) override {
        Record<FakeDataService>("Data");
        // Reports at once, so a start made of these fakes is complete by the time
        // CoreInitializer::Initialize returns. The fixture's Start helper depends on that.
        callback(true);
    }
    void Deinitialize(std::function<void()> callback) override {
        Started().push_back("-Data");
        callback();
    }
};

// Answers with the key in place of a text. The using declarations are needed because overriding
// one overload of a name here would otherwise hide the other overloads inherited from the stub.
class FakeLocalizationService final : public CoreService, public Testing::LocalizationServiceStub {
public:
    using LocalizationServiceStub::GetString;
    using LocalizationServiceStub::SetActiveLanguage;
    using LocalizationServiceStub::TryGetString;

    // Hands the key back as the text but returns false, as for a key without a translation.
    bool TryGetString(std::string_view key, std::string& text) override {
        text = key;
        return false;
    }
    std::string GetString(std::string_view key) override { return std::string(key); }
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>&) override {
        return std::string(key);
    }
    void SetActiveLanguage(std::string_view) override {}

protected:
    void Initialize() override { Record<FakeLocalizationService>("Localization"); }
    void Deinitialize() override { Started().push_back("-Localization"); }
};

// Offers no windows; it exists to take part in the start and stop order and to fill the UI slot.
class FakeUIService final : public CoreService, public UI::IUIService {
public:
    UI::IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    UI::IWindow* GetWindow(std::string_view) override { return nullptr; }
    UI::IWindow* GetWindow(const ::Engine::TypeInfo&) override { return nullptr; }

protected:
    void Initialize() override { Record<FakeUIService>("UI"); }
    void Deinitialize() override { Started().push_back("-UI"); }
};

// The real assets service with its start and stop recorded instead.
class FakeAssetsService final : public Assets::AssetsService {
protected:
    void Initialize() override { Record<FakeAssetsService>("Assets"); }
    void Deinitialize() override { Started().push_back("-Assets"); }
};

using FilteredLoggerConfigurator::ILoggerConfiguratorService;

// The attributes given here are what the start order is computed from. The logger configurator
// requires nothing and names nothing to wait for.
ENGINE_REFLECT_BASES(FakeLoggerConfigurator, "Vantrel.Tests.FakeLoggerConfigurator",
                     BASES(CoreService, ILoggerConfiguratorService), ATTR(RequiredServicesAttribute()));
// Requires the engine host, and asks to start after two others if they are there. No cloud save
// service passes the type filter of these tests, and the start still succeeds, so
// InitializeAfterServices orders services without demanding them, unlike RequiredServices.
ENGINE_REFLECT_BASES(FakeDataService, "Vantrel.Tests.FakeDataService", BASES(Data::DataService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()}),
                          InitializeAfterServicesAttribute({ServiceTypeName::Of<ILoggerConfiguratorService>(),
                                                            ServiceTypeName("Vantrel.Data.ICloudSaveService")})));
// Puts localization behind data through ordering alone. Together with the declaration of the UI
// fake this forms the chain data, localization, UI that the order and shutdown cases check.
ENGINE_REFLECT_BASES(FakeLocalizationService, "Vantrel.Tests.FakeLocalizationService",
                     BASES(CoreService, Localization::ILocalizationService),
                     ATTR(RequiredServicesAttribute(),
                          InitializeAfterServicesAttribute({ServiceTypeName::Of<ILoggerConfiguratorService>(),
                                                            ServiceTypeName::Of<Data::IDataService>()})));
ENGINE_REFLECT_BASES(FakeUIService, "Vantrel.Tests.FakeUIService", BASES(CoreService, UI::IUIService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()}),
                          InitializeAfterServicesAttribute(
                              {ServiceTypeName::Of<ILoggerConfiguratorService>(),
                               ServiceTypeName::Of<Localization::ILocalizationService>()})));
// Depends on the engine host and nothing else, so its place relative to data, localization and UI
// is open and no case may rely on it.
ENGINE_REFLECT_BASES(FakeAssetsService, "Vantrel.Tests.FakeAssetsService", BASES(Assets::AssetsService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()})));

// Keyed contracts of the tests only: the packaged configuration names no implementation for them.
class ITestFatalService : public virtual ICoreService {};
class ITestToleratedService : public virtual ICoreService {};

// The key is a path into the configuration: "tests/fatalServiceType" is found as `"tests":
// {"fatalServiceType": ...}`. The true in the second attribute makes a failed initialization fail
// the whole start, and the false on the other contract lets the start go on.
ENGINE_REFLECT_INTERFACE(ITestFatalService, "Vantrel.Tests.ITestFatalService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("tests/fatalServiceType"),
                              ServiceInitializationConfigurationAttribute(true)));
ENGINE_REFLECT_INTERFACE(ITestToleratedService, "Vantrel.Tests.ITestToleratedService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("tests/toleratedServiceType"),
                              ServiceInitializationConfigurationAttribute(false)));

// Reports its start with the result the test sets; a pending one never reports.
struct Outcome {
    // Shared by both reporting services. A test sets these after SetUp, which puts them back to
    // true, and before the start.
    static inline bool report = true;
    static inline bool result = true;
};

class ReportingFatalService final : public AsyncCoreService, public ITestFatalService {
protected:
    void Initialize(std::function<void(bool)> callback) override {
        Started().push_back("Fatal");
        // When `report` is false the callback is dropped without a call, so the initializer hears
        // nothing from this service and has to rely on its time limit.
        if (Outcome::report) callback(Outcome::result);
    }
    void Deinitialize(std::function<void()> callback) override { callback(); }
};

// Behaves exactly like the fatal service; the two differ in the contract they implement, and so in
// what a failure means for the start.
class ReportingToleratedService final : public AsyncCoreService, public ITestToleratedService {
protected:
    void Initialize(std::function<void(bool)> callback) override {
        Started().push_back("Tolerated");
        if (Outcome::report) callback(Outcome::result);
    }
    void Deinitialize(std::function<void()> callback) override { callback(); }
};

ENGINE_REFLECT_BASES(ReportingFatalService, "Vantrel.Tests.ReportingFatalService",
                     BASES(AsyncCoreService, ITestFatalService), ATTR(RequiredServicesAttribute()));
ENGINE_REFLECT_BASES(ReportingToleratedService, "Vantrel.Tests.ReportingToleratedService",
                     BASES(AsyncCoreService, ITestToleratedService), ATTR(RequiredServicesAttribute()));

// A service of the tolerated contract that counts how often it is made: a configuration that names it
// where another contract (or a remote-configuration handler) is expected must not make it at all.
class CountedToleratedService final : public CoreService, public ITestToleratedService {
public:
    // Set back to 0 by the case that reads it, which then expects it to remain there.
    static inline int constructed = 0;
    CountedToleratedService() { ++constructed; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
ENGINE_REFLECT_BASES(CountedToleratedService, "Vantrel.Tests.CountedToleratedService",
                     BASES(CoreService, ITestToleratedService), ATTR(RequiredServicesAttribute()));

// A remote-configuration handler that holds the start until the test lets it go.
class AwaitableHandler final : public Initialization::IRemoteConfigHandler {
public:
    // Static, because the initializer creates the handler from its type name and the test needs to
    // reach the callback without holding the object. While it is held here, the start stays open.
    static inline std::function<void()> pending;
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> configDownloadedCallback) override {
        pending = std::move(configDownloadedCallback);
    }
    void Deinitialize(std::function<void()> callback) override {
        if (callback) callback();
    }
};
ENGINE_REFLECT_BASES(AwaitableHandler, "Vantrel.Tests.AwaitableHandler",
                     BASES(Initialization::IRemoteConfigHandler));

// Plain services are found by every core class of the build, so these register only in the tests
// that use them (each test runs in a process of its own).
class IDuplicated : public virtual ICoreService {};
class DuplicateOne final : public CoreService, public IDuplicated {
protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
class DuplicateTwo final : public CoreService, public IDuplicated {
protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
class Requirer final : public CoreService {
protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
// Each of the two requires the other, so no order can satisfy both.
class CycleFirst final : public CoreService {
protected:
    void Initialize() override {}
    void Deinitialize() override {}
};
class CycleSecond final : public CoreService {
protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

// Defines just a function that describes the type; nothing is registered until its address is
// handed to RegisterType. The arguments are variadic because BASES and ATTR lists contain commas.
// `Self` is there for attribute expressions that want it and may stay unused.
#define TEST_DESCRIBE(Type, ...)                                                                             \
    void Describe##Type(::Engine::Detail::TypeTag<Type>, ::Engine::Detail::TypeBuilder<Type>& builder) {     \
        using Self [[maybe_unused]] = Type;                                                                  \
        builder.Add(__VA_ARGS__);                                                                            \
    }

// Requirer asks for one contract that has two implementations and for two names that do not exist,
// so a single start meets both kinds of problem. The cyclic types refer to each other by name, as
// the second is not declared a service of any contract that could be named instead.
TEST_DESCRIBE(IDuplicated, BASES(ICoreService), ATTR(ServiceIdentifyingTypeAttribute()))
TEST_DESCRIBE(DuplicateOne, BASES(CoreService, IDuplicated), ATTR(RequiredServicesAttribute()))
TEST_DESCRIBE(DuplicateTwo, BASES(CoreService, IDuplicated), ATTR(RequiredServicesAttribute()))
TEST_DESCRIBE(Requirer, BASES(CoreService),
              ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IDuplicated>(),
                                              ServiceTypeName("Vantrel.Tests.IMissingOne"),
                                              ServiceTypeName("Vantrel.Tests.IMissingTwo")})))
TEST_DESCRIBE(CycleFirst, BASES(CoreService),
              ATTR(RequiredServicesAttribute({ServiceTypeName("Vantrel.Tests.CycleSecond")})))
TEST_DESCRIBE(CycleSecond, BASES(CoreService),
              ATTR(RequiredServicesAttribute({ServiceTypeName("Vantrel.Tests.CycleFirst")})))

void RegisterDuplicates() {
    using ::Engine::TypeKind;
    ::Engine::Detail::RegisterType<IDuplicated, TypeKind::Interface>("Vantrel.Tests.IDuplicated",
                                                                     "framework_tests", &DescribeIDuplicated);
    ::Engine::Detail::RegisterType<DuplicateOne, TypeKind::Class>("Vantrel.Tests.DuplicateOne",
                                                                  "framework_tests", &DescribeDuplicateOne);
    ::Engine::Detail::RegisterType<DuplicateTwo, TypeKind::Class>("Vantrel.Tests.DuplicateTwo",
                                                                  "framework_tests", &DescribeDuplicateTwo);
    ::Engine::Detail::RegisterType<Requirer, TypeKind::Class>("Vantrel.Tests.Requirer", "framework_tests",
                                                              &DescribeRequirer);
}

// Has to be called before the start that should see the cycle, together with `withCycle` in the
// fixture. The registration lasts until the process ends.
void RegisterCycle() {
    using ::Engine::TypeKind;
    ::Engine::Detail::RegisterType<CycleFirst, TypeKind::Class>("Vantrel.Tests.CycleFirst", "framework_tests",
                                                                &DescribeCycleFirst);
    ::Engine::Detail::RegisterType<CycleSecond, TypeKind::Class>("Vantrel.Tests.CycleSecond",
                                                                 "framework_tests", &DescribeCycleSecond);
}

namespace {

using Initialization::CoreClass;
using Initialization::CoreInitializer;

// A core class of the tests' own, with the slots the fakes fill.
struct TestCore {
    // Each member is a place that the initializer fills under the name given in Describe. The
    // members stay null until a start and are emptied again by a stop, and the tests read them
    // directly.
    std::shared_ptr<Config::Config> config;
    std::shared_ptr<ILoggerConfiguratorService> loggerConfigurator;
    std::shared_ptr<IEngineHostService> engineHost;
    std::shared_ptr<Data::IDataService> data;
    std::shared_ptr<Localization::ILocalizationService> localization;
    std::shared_ptr<UI::IUIService> ui;
    std::shared_ptr<Assets::IAssetsService> assets;
    std::shared_ptr<Plugins::IPluginsService> plugins;
    // Remains empty unless a configuration names an implementation under "tests". The tolerated
    // contract has no slot at all.
    std::shared_ptr<ITestFatalService> fatal;
    std::shared_ptr<Initialization::IRemoteConfigHandler> handler;

    CoreClass Describe() {
        CoreClass core;
        core.fullName = "Vantrel.Tests.TestCore";
        // The slots refer back to the members of this object, so the TestCore has to outlive the
        // initializer built from them. In the fixture it is a member, while the initializers are
        // locals of the test bodies.
        core.slots = {CoreClass::Slot("Config", config),
                      CoreClass::Slot("LoggerConfigurator", loggerConfigurator),
                      CoreClass::Slot("EngineHost", engineHost),
                      CoreClass::Slot("Data", data),
                      CoreClass::Slot("Localization", localization),
                      CoreClass::Slot("UI", ui),
                      CoreClass::Slot("Assets", assets),
                      CoreClass::Slot("Plugins", plugins),
                      CoreClass::Slot("Fatal", fatal),
                      CoreClass::Slot("RemoteConfigHandler", handler)};
        return core;
    }
};

// The configuration naming a fake for every configured contract, so that no test starts the framework's
// real services (they reach the process-wide Core and would outlive the test's initializer). `facade`
// adds entries of the services facade, `sections` top-level sections.
std::string FakesConfig(std::string_view facade = {}, std::string_view sections = {}) {
    std::string json = R"({"servicesFacade": {"remoteConfigHandlerTypeName": "", )";
    // The separator is added here, so `facade` must be a bare list of members such as `"a": 1`,
    // without braces and without a trailing comma. The same holds for `sections` below.
    if (!facade.empty()) json.append(facade).append(", ");
    // The two closing braces at the end of this text close "servicesConfig" and "servicesFacade".
    // Sections added after them therefore stand at the top level, and the last brace closes the
    // whole object. With both arguments empty the result is one object with "servicesFacade" as
    // its single member.
    json += R"("servicesConfig": {"loggerConfiguratorServiceType": "Vantrel.Tests.FakeLoggerConfigurator",
        "dataServiceType": "Vantrel.Tests.FakeDataService",
        "localizationServiceType": "Vantrel.Tests.FakeLocalizationService",
        "uiModuleType": "Vantrel.Tests.FakeUIService",
        "assetsServiceType": "Vantrel.Tests.FakeAssetsService"}})";
    if (!sections.empty()) json.append(", ").append(sections);
    return json + "}";
}

const std::string kFakes = FakesConfig();

class CoreInitializerTests : public ::testing::Test {
protected:
    void SetUp() override {
        // Declares the thread that runs the test to be the main thread, before any initializer is
        // made.
        Utility::ThreadUtility::SetMainThreadId();
        Started().clear();
        SlotsFilledAtFirstStart() = false;
        // A check set by an earlier test captures that test's fixture. Leaving it in place would
        // let Record call into an object that no longer exists.
        SlotsFilledCheck() = {};
        Outcome::report = true;
        Outcome::result = true;
    }

    // An initializer over the test core class reading `json`, limited to the fakes and the contracts
    // they stand in for.
    std::unique_ptr<CoreInitializer> Make(std::string json) {
        // The lambda keeps its own copy of the text, because it is called after Make has returned
        // and its parameter is gone. The parsed tree is dereferenced without a check, so `json`
        // has to be valid JSON.
        auto initializer = std::make_unique<CoreInitializer>(core.Describe(), [json] {
            return std::make_shared<Config::Config>(
                *Serialization::Json::Json::GetPropertyTreeFromJson(json));
        });
        initializer->SetServiceTypeFilter([this](const ::Engine::TypeInfo& type) {
            const std::string& name = type.FullName();
            // The duplicate and cycle types stay registered once a test asked for them (the registry is
            // process-wide): only the tests that register them see them.
            if (IsDuplicate(name)) return withDuplicates;
            // These two checks have to come before the general one below: the duplicate and cyclic
            // types also begin with "Vantrel.Tests." and would otherwise always be let in. The
            // flags are read each time the filter runs.
            if (IsCycle(name)) return withCycle;
            // Besides the types of this file, the filter admits the contracts that the fakes
            // implement and two services that are not faked here, EngineHostService and
            // TestPluginsService. The host is needed because the data, UI and assets fakes require
            // it.
            return name.starts_with("Vantrel.Tests.") || name == "Vantrel.Engine.IEngineHostService" ||
                   name == "Vantrel.Engine.EngineHostService" || name == "Vantrel.Data.IDataService" ||
                   name == "Vantrel.Localization.ILocalizationService" || name == "Vantrel.UI.IUIService" ||
                   name == "Vantrel.Assets.IAssetsService" || name == "Vantrel.Plugins.IPluginsService" ||
                   name == "Vantrel.TestPlugins.TestPluginsService" ||
                   name == "Vantrel.FilteredLoggerConfigurator.ILoggerConfiguratorService";
        });
        return initializer;
    }

    // Suited to starts that finish within the call: the callback refers to a local of this
    // function. An empty result means that no answer came before Initialize returned. Cases whose
    // start stays open call Initialize themselves with a variable of their own.
    std::optional<bool> Start(CoreInitializer& initializer) {
        std::optional<bool> result;
        initializer.Initialize([&result](bool success) { result = success; });
        return result;
    }

    // Names the services in the order in which the initializer keeps them; the first test compares
    // that order with the one in the log.
    static std::vector<std::string> ServiceOrder(const CoreInitializer& initializer) {
        std::vector<std::string> order;
        for (const auto& service : initializer.ServiceInitializers())
            order.push_back(service->ServiceType()->FullName());
        return order;
    }

    static bool IsDuplicate(const std::string& name) {
        return name == "Vantrel.Tests.IDuplicated" || name == "Vantrel.Tests.DuplicateOne" ||
               name == "Vantrel.Tests.DuplicateTwo" || name == "Vantrel.Tests.Requirer";
    }
    static bool IsCycle(const std::string& name) {
        return name == "Vantrel.Tests.CycleFirst" || name == "Vantrel.Tests.CycleSecond";
    }

    // Stepping its frames is what lets the time limit of a start run out. It is declared before
    // `core`, so it is destroyed after it and outlives the services held in the slots.
    Engine::World world;
    TestCore core;
    // Off by default and new for each fixture, so types registered by an earlier test in the same
    // process remain out of sight.
    bool withDuplicates = false;
    bool withCycle = false;
};

// Gives -1 for an absent name. That is below every real position, so in EXPECT_LT a missing name
// on the right side fails the comparison.
std::ptrdiff_t IndexOf(const std::vector<std::string>& order, const std::string& name) {
    const auto found = std::find(order.begin(), order.end(), name);
    return found == order.end() ? -1 : found - order.begin();
}

TEST_F(CoreInitializerTests, TheStartOrderRespectsEveryDeclarationAndSlotsAreFilledFirst) {
    SlotsFilledCheck() = [this] {
        // Leaves out `fatal` and `handler`, because the plain fakes configuration names no
        // implementation for them and they stay empty.
        return core.config && core.loggerConfigurator && core.engineHost && core.data && core.localization &&
               core.ui && core.assets && core.plugins;
    };
    Testing::LogCapture log(FilteredLogger::Severity::Info | FilteredLogger::Severity::Warning |
                            FilteredLogger::Severity::Error);
    auto initializer = Make(kFakes);
    EXPECT_EQ(Start(*initializer), true);
    EXPECT_TRUE(SlotsFilledAtFirstStart());

    const auto order = ServiceOrder(*initializer);
    // Five fakes, the engine host and the test plugins service. The number is checked first, so
    // that a missing service is reported with the whole list and not through a puzzling comparison
    // of positions.
    ASSERT_EQ(order.size(), 7u) << ::testing::PrintToString(order);
    const auto at = [&](const char* name) { return IndexOf(order, name); };
    const auto logger = at("Vantrel.Tests.FakeLoggerConfigurator");
    const auto host = at("Vantrel.Engine.EngineHostService");
    EXPECT_LT(logger, host);
    // The loop compares against the host alone. Among these four, the declarations fix no order
    // except the one between data and UI that runs through localization.
    for (const char* afterHost :
         {"Vantrel.Tests.FakeDataService", "Vantrel.Tests.FakeUIService", "Vantrel.Tests.FakeAssetsService",
          "Vantrel.TestPlugins.TestPluginsService"})
        EXPECT_LT(host, at(afterHost)) << afterHost;
    EXPECT_LT(at("Vantrel.Tests.FakeDataService"), at("Vantrel.Tests.FakeLocalizationService"));
    EXPECT_LT(at("Vantrel.Tests.FakeLocalizationService"), at("Vantrel.Tests.FakeUIService"));

    // The log tells the same order, one line per service.
    std::vector<std::string> logged;
    for (const std::string& text : log.Texts()) {
        // The prefix has 28 characters including the opening quote, and one more is the closing
        // quote, hence 29. For "Initialize service of type 'A.B'" with 32 characters this takes 3
        // from position 28, which is "A.B".
        if (text.starts_with("Initialize service of type '"))
            logged.push_back(text.substr(28, text.size() - 29));
    }
    EXPECT_EQ(logged, order);
    EXPECT_TRUE(log.Contains("'TestCore' initialization finished with success."));
    EXPECT_TRUE(initializer->IsInitialized());
    // The lookup by contract and the slot have to give the same object, not two instances of the
    // service.
    EXPECT_EQ(initializer->GetService<Data::IDataService>(), core.data.get());
}

TEST_F(CoreInitializerTests, MissingAndDuplicateRequirementsFailTheStartWithOneMessage) {
    RegisterDuplicates();
    // Registering alone is not enough; without the flag the filter would keep the types out and
    // the start would not meet the problem.
    withDuplicates = true;
    Testing::LogCapture log;
    // No services are configured here, so the failure stems from the registered types alone.
    auto initializer = Make(R"({"servicesFacade": {"remoteConfigHandlerTypeName": ""}})");
    EXPECT_EQ(Start(*initializer), false);
    // All findings have to be gathered into a single message, and the comparison below is exact.
    // The missing names come in the order of the declaration on Requirer, and the list of
    // redundant implementations ends in ", " before its line break.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(
        log.Lines()[0].text,
        "Cannot Initialize Core. Services required by 'Vantrel.Tests.Requirer' are not set up correctly."
        "\nMissing required services: 'Vantrel.Tests.IMissingOne', 'Vantrel.Tests.IMissingTwo'."
        "\nRedundant implementations found of required service types:"
        "\n'Vantrel.Tests.IDuplicated': 'Vantrel.Tests.DuplicateOne', 'Vantrel.Tests.DuplicateTwo', "
        "\nCheck Service Facade Config Node, install missing services or remove redundant implementations "
        "of services.");
    EXPECT_FALSE(initializer->IsInitializing());
    EXPECT_EQ(initializer->GetService<IDuplicated>(), nullptr); // nothing was created
}

TEST_F(CoreInitializerTests, ACycleFailsTheStartWithAResult) {
    RegisterCycle();
    withCycle = true;
    Testing::LogCapture log;
    auto initializer = Make(R"({"servicesFacade": {"remoteConfigHandlerTypeName": ""}})");
    // The cycle must come back as a false result through the callback, not as an exception that
    // leaves Initialize.
    EXPECT_EQ(Start(*initializer), false);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_TRUE(log.Lines()[0].text.starts_with(
        "Core initialization failed. Cyclic dependency between services found. Details can be found in inner "
        "exception:\n'"))
        << log.Lines()[0].text;
    // The name is cut off before "First" or "Second", because the search may run into the cycle at
    // either of the two types.
    EXPECT_NE(log.Lines()[0].text.find("Cyclic dependency found on item 'Vantrel.Tests.Cycle"),
              std::string::npos);
    EXPECT_FALSE(initializer->IsInitializing());
    EXPECT_FALSE(initializer->IsInitialized());
}

// `facade` and `sections` are passed on to FakesConfig, so both are bare member lists or empty.
// `expected` is the result of the whole start, not of the single service.
struct PolicyCase {
    const char* name;
    const char* facade;
    const char* sections;
    bool expected;
};

class FailurePolicy : public CoreInitializerTests, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(FailurePolicy, DecidesTheResultOfTheStart) {
    // Makes the reporting service of each case answer false. It has to be set before the start,
    // since the service reads it while initializing.
    Outcome::result = false;
    auto initializer = Make(FakesConfig(GetParam().facade, GetParam().sections));
    EXPECT_EQ(Start(*initializer), GetParam().expected);
}

// The three cases run the same failure through different rules: tolerated by the contract, fatal
// by the contract, and fatal by the contract but listed by implementation name in
// "ignoredInitializationFailureTypes", which turns the result back to true. The last argument
// names the cases, and GoogleTest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    , FailurePolicy,
    ::testing::Values(
        PolicyCase{"ToleratedServiceFails", "",
                   R"("tests": {"toleratedServiceType": "Vantrel.Tests.ReportingToleratedService"})", true},
        PolicyCase{"FatalServiceFails", "", R"("tests": {"fatalServiceType": "Vantrel.Tests.ReportingFatalService"})",
                   false},
        PolicyCase{"FatalServiceFailsButIsIgnored",
                   R"("ignoredInitializationFailureTypes": ["Vantrel.Tests.ReportingFatalService"])",
                   R"("tests": {"fatalServiceType": "Vantrel.Tests.ReportingFatalService"})", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// `message` is a text that the log has to contain; unlike in the policy cases, the result of the
// start is not part of the check.
struct MisnamedCase {
    const char* name;
    const char* facade;
    const char* sections;
    const char* message;
};

class MisnamedTypes : public CoreInitializerTests, public ::testing::WithParamInterface<MisnamedCase> {};

TEST_P(MisnamedTypes, AreRefusedBeforeAnythingIsMade) {
    // The counter is static, so it is cleared here to make the later comparison with 0 meaningful.
    CountedToleratedService::constructed = 0;
    Testing::LogCapture log;
    PropertyTree diagnostics;
    // Set for the length of the start, so that the refusal can be read from the log below.
    diagnostics.AddProperty("throwExceptions", "false");
    Exceptions::Initialize(&diagnostics);
    std::string json = FakesConfig(GetParam().facade, GetParam().sections);
    // FakesConfig always writes an empty handler entry. When a case brings its own, the empty one
    // is cut out so that the key does not appear twice. The cut text includes the following comma
    // and space, which leaves valid JSON, and the case's own entry does not match because its
    // value is not empty.
    if (std::string_view(GetParam().facade).starts_with("\"remoteConfigHandlerTypeName\"")) {
        const std::string_view empty = R"("remoteConfigHandlerTypeName": "", )";
        json.erase(json.find(empty), empty.size());
    }
    auto initializer = Make(json);
    Start(*initializer);
    // Takes the setting back before `diagnostics`, a local, goes out of scope, and before the
    // checks are made.
    Exceptions::Initialize(nullptr);
    // The heart of the case: the type has to be judged from its description, before an instance
    // exists. Creating it first and then finding that it does not fit would already count as a
    // failure.
    EXPECT_EQ(CountedToleratedService::constructed, 0);
    EXPECT_TRUE(log.Contains(GetParam().message)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(initializer->GetService<ITestFatalService>(), nullptr);
}

// The same service is named in two wrong places, once for a service contract that it does not
// implement and once as the remote configuration handler. Both times it is a valid, registered
// type, so what is refused is the mismatch and not an unknown name.
INSTANTIATE_TEST_SUITE_P(
    , MisnamedTypes,
    ::testing::Values(
        MisnamedCase{"ServiceOfAnotherContract", "",
                     R"("tests": {"fatalServiceType": "Vantrel.Tests.CountedToleratedService"})",
                     "'Vantrel.Tests.CountedToleratedService' is not an implementation of 'Vantrel.Tests.ITestFatalService'. "
                     "Invalid 'Services Facade Config'."},
        MisnamedCase{"RemoteConfigHandlerThatIsAService",
                     R"("remoteConfigHandlerTypeName": "Vantrel.Tests.CountedToleratedService")", "",
                     "Type 'Vantrel.Tests.CountedToleratedService' is not a Vantrel.Initialization.IRemoteConfigHandler; no "
                     "remote configuration handler is created."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CoreInitializerTests, AServiceThatNeverReportsFailsAfterTheTimeLimit) {
    Outcome::report = false;
    Testing::LogCapture log;
    auto initializer = Make(FakesConfig(R"("serviceInitializationTimeout": 1)",
                                        R"("tests": {"fatalServiceType": "Vantrel.Tests.ReportingFatalService"})"));
    // Kept in the test and not in Start, because the callback fires later, while frames are being
    // stepped.
    std::optional<bool> result;
    initializer->Initialize([&](bool success) { result = success; });
    // 30 frames of 1/60 second make half a second, within the limit of 1 second, so no result may
    // exist yet. The 60 frames after that bring the total to 1.5 seconds, clearly past the limit,
    // so rounding in the frame times does not matter.
    world.StepFrames(30, 1.0 / 60.0);
    EXPECT_FALSE(result.has_value());
    world.StepFrames(60, 1.0 / 60.0);
    EXPECT_EQ(result, false);
    EXPECT_TRUE(
        log.Contains("Service 'Vantrel.Tests.ReportingFatalService' did not report its initialization "
                     "within 1 seconds."));
}

TEST_F(CoreInitializerTests, DeinitializationRunsBackwardsAndTheNextStartMakesNewInstances) {
    auto initializer = Make(kFakes);
    ASSERT_EQ(Start(*initializer), true);
    // The starting point for the comparison at the end, as the counter includes instances made by
    // other tests.
    const int constructedBefore = FakeDataService::constructed;
    const auto order = ServiceOrder(*initializer);
    // Drops the start entries, so that the positions looked up below belong to the stops alone.
    Started().clear();
    bool done = false;
    initializer->Deinitialize([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(initializer->IsInitialized());
    // Stopping has to release the slots and the lookup as well. A reference left behind would keep
    // the old service alive and hand it out after its shutdown.
    EXPECT_EQ(core.data, nullptr);
    EXPECT_EQ(initializer->GetService<Data::IDataService>(), nullptr);
    // The start goes data, localization, UI, so the stop has to go UI, localization, data: a
    // service stops while the ones it was started after are still running. The logger
    // configurator, started ahead of the engine host, comes last.
    EXPECT_LT(IndexOf(Started(), "-UI"), IndexOf(Started(), "-Localization"));
    EXPECT_LT(IndexOf(Started(), "-Localization"), IndexOf(Started(), "-Data"));
    EXPECT_EQ(Started().back(), "-LoggerConfigurator");

    // The same initializer is started again, so a stop has to leave it in a state from which a new
    // start is possible.
    ASSERT_EQ(Start(*initializer), true);
    ASSERT_NE(core.data, nullptr);
    // Exactly one more instance: the old service is not started a second time, and the new one is
    // not made twice.
    EXPECT_EQ(FakeDataService::constructed, constructedBefore + 1);
}

TEST_F(CoreInitializerTests, WaitingForTheRemoteConfigurationHoldsBackEveryService) {
    std::string json = kFakes;
    // The replaced text `"remoteConfigHandlerTypeName": ""` is 33 characters long: 29 for the
    // quoted key, 2 for the colon and space, and 2 for the empty value. The comma behind it stays
    // and separates the new entries from the rest. The count has to be changed along with the
    // text.
    json.replace(
        json.find(R"("remoteConfigHandlerTypeName": "")"), 33,
        R"("remoteConfigHandlerTypeName": "Vantrel.Tests.AwaitableHandler", "waitForRemoteConfig": true)");
    auto initializer = Make(json);
    std::optional<bool> result;
    initializer->Initialize([&](bool success) { result = success; });
    // While the wait lasts, the start is under way but undecided. The handler already exists and
    // sits in its slot, yet the services have not even been created, so their constructors cannot
    // see a configuration that is still incomplete.
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(initializer->IsInitializing());
    EXPECT_NE(core.handler, nullptr);
    EXPECT_EQ(core.data, nullptr);
    EXPECT_EQ(initializer->GetService<Data::IDataService>(), nullptr);
    ASSERT_TRUE(AwaitableHandler::pending);

    // Takes the callback out of the static before calling it, so that nothing of this test stays
    // behind there. The call lets the start run on to its end at once, which is why the result can
    // be checked on the next line.
    std::exchange(AwaitableHandler::pending, nullptr)();
    EXPECT_EQ(result, true);
    EXPECT_NE(core.data, nullptr);
}

TEST_F(CoreInitializerTests, StoppingBeforeAnyStartIsRefusedButCompletes) {
    Testing::LogCapture log;
    auto initializer = Make(kFakes);
    bool done = false;
    // Refused, but the callback still has to run: a caller that waits for the stop to finish would
    // otherwise wait forever. The log message is what tells this apart from a real stop.
    initializer->Deinitialize([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("Cannot start deinitialization process until Core is initialized."));
}

} // namespace
} // namespace Vantrel::Tests
