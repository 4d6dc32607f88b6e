/*
 * Checks a logger whose output, type filter and categories come from a configuration document. The
 * fixture installs a configuration source and registers the output loader; Build then replaces the
 * document and constructs a new logger over it. Messages that pass the filters end up in the
 * static line list of RecordingOutput, which the tests compare. Remote updates are applied to the
 * live configuration, without building the logger again.
 */
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/EngineConsoleOutput.h"
#include "framework/kernel/logger/LoggerConfiguratorConfigNode.h"
#include "framework/kernel/logger/LoggerConfiguratorOutputLoader.h"
#include "framework/kernel/logger/LoggerConfiguratorService.h"
#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Vantrel::Testing {
// Gives the class the name that the documents below use as "outputType", with ILoggerOutput as its
// base, so the loader can find it by that text.
ENGINE_REFLECT_BASES(RecordingOutput, "Vantrel.Testing.RecordingOutput",
                     BASES(FilteredLogger::ILoggerOutput));
} // namespace Vantrel::Testing

// Callers in a framework namespace and in a game namespace: their categories start with "Vantrel"
// and with "Game".
namespace Vantrel::Sample {
struct Caller {
    static void Emit(FilteredLogger::Logger& logger, FilteredLogger::Severity severity) {
        logger.Log("framework message", 0, severity);
    }
};
} // namespace Vantrel::Sample
namespace Game::Sample {
struct Caller {
    static void Emit(Vantrel::FilteredLogger::Logger& logger, Vantrel::FilteredLogger::Severity severity) {
        logger.Log("game message", 0, severity);
    }
};
} // namespace Game::Sample

namespace {

using namespace Vantrel;
using namespace Vantrel::FilteredLoggerConfigurator;
using Vantrel::FilteredLogger::Severity;
using Vantrel::Testing::RecordingOutput;

// Each document below places its settings under this key. It must equal the key computed from the
// node type, or the settings would not be found; the first test pins that.
constexpr const char* NodeKey =
    "Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, LoggerConfigurator";

std::shared_ptr<PropertyTree> Tree(const std::string& json) {
    return Serialization::Json::Json::GetPropertyTreeFromJson(json);
}

// A logger built with the configurator's loader over a configuration document of the test's.
class LoggerConfigurator : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        // The recorded lines are static, so those of an earlier test would otherwise be counted
        // here.
        RecordingOutput::Lines().clear();
        Log::Logger(); // the process logger keeps the loaders it was built with
        // Reads the member at each call, so the document that Build sets later is the one found.
        // It captures the fixture, which is why TearDown has to remove it.
        CoreSeam::SetConfigSource([this] { return config; });
        LoggerConfiguratorOutputLoader::Register();
    }
    void TearDown() override {
        // The logger's output configuration is the loader's own object, so the logger goes before
        // the loader is unregistered.
        logger.reset();
        LoggerConfiguratorOutputLoader::Unregister();
        CoreSeam::SetConfigSource(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }

    void Build(const std::string& document) {
        // Has to come before the logger is constructed, because the loader takes its settings from
        // the current configuration.
        config = std::make_shared<Config::Config>(*Tree(document));
        logger = std::make_unique<FilteredLogger::Logger>();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Testing::LoggedLine& line : RecordingOutput::Lines())
            texts.push_back(line.text);
        return texts;
    }

    std::shared_ptr<Config::Config> config;
    std::unique_ptr<FilteredLogger::Logger> logger;
};

// The output accepts Info and Error with type filter 7, while the "Vantrel" category has filter 0
// and lets nothing through. Categories are generated from the caller, so the namespace of the
// calling code decides which messages the category filter hits.
const std::string RecordingRelease = std::string(R"({")") + NodeKey + R"(": {
    "releaseBuildFilterSettings": {
        "outputType": "Vantrel.Testing.RecordingOutput", "typeFilter": 7, "autogenerateCategories": true },
    "customCategories": [ { "category": "Vantrel", "logTypeFilter": 0 } ] } })";

TEST(LoggerConfiguratorNode, IsKeyedByItsTypeAndModule) {
    EXPECT_EQ(Config::Config::GetConfigNodeKey<LoggerConfiguratorConfigNode>(), std::string(NodeKey));
}

TEST_F(LoggerConfigurator, AtItsDefaultsWarningsAndErrorsGoToTheEngineConsoleWithoutCategories) {
    Build("{}");

    ASSERT_EQ(logger->OutputConfigurations().size(), 1u);
    FilteredLogger::ILoggerOutputConfig* loaded = logger->OutputConfigurations()[0]->config;
    // The logger holds the very object the loader exposes, not a copy.
    ASSERT_EQ(loaded, LoggerConfiguratorOutputLoader::LoggerOutputConfig());
    EXPECT_EQ(loaded->TypeFilter(), Severity::Warning | Severity::Error);
    EXPECT_EQ(loaded->OutputProviderType(),
              FilteredLogger::LoggerOutputType::Of<FilteredLogger::EngineConsoleOutput>());
    EXPECT_FALSE(logger->AutogenerateCategories());
}

TEST_F(LoggerConfigurator, AFrameworkCategoryFilteredToNothingSilencesFrameworkMessagesOnly) {
    Build(RecordingRelease);

    // Even an error is dropped here: the output would accept it, but its category does not. The
    // game message matches no custom category, so the output's filter alone decides.
    Vantrel::Sample::Caller::Emit(*logger, Severity::Error);
    Game::Sample::Caller::Emit(*logger, Severity::Info);
    Vantrel::Sample::Caller::Emit(*logger, Severity::Info);

    EXPECT_TRUE(logger->AutogenerateCategories());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"game message"}));
}

TEST_F(LoggerConfigurator, ARemoteUpdateOfTheTypeFilterAppliesToTheNextMessage) {
    Build(RecordingRelease);
    Game::Sample::Caller::Emit(*logger, Severity::Info);

    // Names the type filter only. The output type keeps its earlier value, as the error below
    // still reaches RecordingOutput. With filter 4 the Info message is dropped and the Error
    // passes.
    config->Update(*Tree(std::string(R"({")") + NodeKey +
                         R"(": { "releaseBuildFilterSettings": { "typeFilter": 4 } } })"));
    Game::Sample::Caller::Emit(*logger, Severity::Info);
    Game::Sample::Caller::Emit(*logger, Severity::Error);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"game message", "game message"}));
    // Both texts are the same, so the severity of the second line tells which of the two later
    // messages got through.
    ASSERT_EQ(RecordingOutput::Lines().size(), 2u);
    EXPECT_EQ(RecordingOutput::Lines()[1].severity, Severity::Error);
}

TEST_F(LoggerConfigurator, ARemoteUpdateOfTheCategoriesReachesTheLogger) {
    Build(RecordingRelease);

    // Raises the filter of the same category from 0 to 7. The logger is not rebuilt, so it has to
    // pick up the new categories from the updated node.
    config->Update(
        *Tree(std::string(R"({")") + NodeKey +
              R"(": { "customCategories": [ { "category": "Vantrel", "logTypeFilter": 7 } ] } })"));
    Vantrel::Sample::Caller::Emit(*logger, Severity::Info);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"framework message"}));
}

TEST_F(LoggerConfigurator, AnOutputNameOfNoOutputClassWritesNowhere) {
    // The name belongs to a class that is not a logger output. The output type then reads as
    // invalid, and logging drops the message without failing.
    Build(
        std::string(R"({")") + NodeKey +
        R"(": { "releaseBuildFilterSettings": { "outputType": "Vantrel.Config.Config", "typeFilter": 7 } } })");

    EXPECT_FALSE(LoggerConfiguratorOutputLoader::LoggerOutputConfig()->OutputProviderType().IsValid());
    Game::Sample::Caller::Emit(*logger, Severity::Error);
    EXPECT_TRUE(RecordingOutput::Lines().empty());
}

TEST_F(LoggerConfigurator, TheServiceExposesTheLoadedConfiguration) {
    Build("{}");
    LoggerConfiguratorService service;
    // Initialize and Deinitialize are called through the service interface, and IsInitialized
    // follows both.
    ICoreServiceBase& entry = service;
    entry.Initialize();

    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.LoggerOutputConfig(), LoggerConfiguratorOutputLoader::LoggerOutputConfig());
    entry.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
}

TEST(LoggerConfiguratorCategories, CombinePredefinedCustomAndGroupedInOrder) {
    LoggerConfiguratorConfigNode node;
    node.predefinedCategories.categories = {{"A"}};
    node.customCategories = {{"B"}, {"A"}};
    CategoryGroup group("G");
    group.categories = {{"C"}};
    node.groupedCategories = {group};

    const auto* categories = node.Categories();
    ASSERT_NE(categories, nullptr);
    std::vector<std::string> names;
    for (const auto& category : *categories)
        names.push_back(category.category);
    // Predefined "A" comes first, then custom "B" and "A", then "C" from the group. The repeated
    // "A" is kept, not merged.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A", "C"}));
}

} // namespace
