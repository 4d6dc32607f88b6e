/*
 * Drives a DataConflictController through the event objects of two fake containers, A and B,
 * without a provider or a data service. A fake announces a check, reports a pair of read-only
 * containers and ends the check; the controller gathers the reports and raises one conflict when
 * no check is open. Decisions taken on that conflict travel back through the callbacks of the
 * report and end up as strings in the fake. When the containers then report that their resolution
 * has finished, the controller raises a single status for all of them.
 */
#include "framework/data/DataConflictController.h"

#include "framework/data/DataErrorCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Data {
namespace {

// Stands for one side of a conflict and holds no records. It becomes initialized only through
// InitializeReadOnly, which answers before it returns; built with fails = true it reports
// InitializationFailed and stays uninitialized.
class FakeReadonlyContainer final : public IReadonlyDataContainer {
public:
    explicit FakeReadonlyContainer(bool fails = false) : fails(fails) {}
    bool IsInitialized() const override { return initialized; }
    void InitializeReadOnly(DataResultCallback callback) override {
        ++initializeCalls;
        // Set before the callback is reported, so a callback that asks IsInitialized already sees
        // the outcome.
        initialized = !fails;
        Report(callback, fails ? DataOperationResult::Failure(DataErrorCodes::InitializationFailed)
                               : DataOperationResult::Success());
    }
    bool TryLoadRecord(const std::string&, std::shared_ptr<PropertyData>&) override { return false; }

    bool fails;
    bool initialized = false;
    int initializeCalls = 0;
};

// A container controller with a conflict-reporting provider behind it: it records which of the three
// decisions the service took.
struct FakeConflictingContainer {
    explicit FakeConflictingContainer(std::string key) : key(std::move(key)) {}

    // Sends one pair for one profile, with three callbacks that write the decision and the number
    // of the report. After two calls, a decision for the current data reads "current#2" if the
    // second report is in force and "current#1" if the first one is.
    void Report(const std::string& profileIdentifier = "") {
        ConflictingReadonlyDataContainersList pairs{{profileIdentifier, {current, alternative}}};
        ++reports;
        // The callbacks capture this copy by value. Reading the member instead would give the
        // latest count when the decision is taken, and a replaced report could not be told from
        // its successor.
        const int report = reports;
        events.DataConflict(
            key, pairs, [this, report] { decisions.push_back("current#" + std::to_string(report)); },
            [this, report] { decisions.push_back("alternative#" + std::to_string(report)); },
            [this, report] { decisions.push_back("failed#" + std::to_string(report)); });
    }

    std::string key;
    DataContainerConflictEvents events;
    std::shared_ptr<FakeReadonlyContainer> current = std::make_shared<FakeReadonlyContainer>();
    std::shared_ptr<FakeReadonlyContainer> alternative = std::make_shared<FakeReadonlyContainer>();
    std::vector<std::string> decisions;
    int reports = 0;
};

class DataConflictControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        profiles.Initialize(std::vector<Configuration::ProfileDefinition>{{"DefaultProfile", ""}});
        controller.SetCurrentProfileKeySource([] { return std::optional<std::string>("DefaultProfile"); });
        // The list is shared with the controller, not handed over. Tests change
        // initializeConflictingContainers in it after Initialize, with index 0 for A and index 1
        // for B.
        configurations = std::make_shared<DataConflictController::ConfigurationList>();
        for (const char* key : {"A", "B"}) {
            Configuration::DataContainerConfiguration configuration;
            configuration.key = key;
            configurations->push_back(configuration);
        }
        controller.Initialize(configurations);
        controller.InitializeConflictResolution(a.events);
        controller.InitializeConflictResolution(b.events);
        // Both subscriptions only store what they receive, so a test can check how often an event
        // came as well as what it carried.
        controller.DataConflict +=
            [this](const std::shared_ptr<IDataConflict>& conflict) { raised.push_back(conflict); };
        controller.DataConflictResolutionFinished +=
            [this](const std::shared_ptr<IDataConflictResolutionStatus>& status) {
                statuses.push_back(status);
            };
    }
    void TearDown() override {
        // The fakes are declared after the controller and are therefore destroyed before it, so
        // their events are disconnected while both sides still exist.
        controller.DeinitializeConflictResolution(a.events);
        controller.DeinitializeConflictResolution(b.events);
    }

    // Keeps the order in which the conflict lists its containers, so comparing the result with
    // {"A", "B"} checks the order too.
    static std::vector<std::string> Keys(const IDataConflict& conflict) {
        std::vector<std::string> keys;
        for (const auto& [key, containerConflict] : conflict.DataContainersConflicts())
            keys.push_back(key);
        return keys;
    }

    Profiles profiles;
    // Must stay below profiles, because members are built in declaration order. The controller
    // goes on using that object: one test initializes the profiles again and expects lookups to
    // follow.
    DataConflictController controller{profiles};
    std::shared_ptr<DataConflictController::ConfigurationList> configurations;
    FakeConflictingContainer a{"A"};
    FakeConflictingContainer b{"B"};
    std::vector<std::shared_ptr<IDataConflict>> raised;
    std::vector<std::shared_ptr<IDataConflictResolutionStatus>> statuses;
};

// Two checks are open, so ending A's leaves one and raises nothing; ending B's leaves none and
// raises the conflict with both reports.
TEST_F(DataConflictControllerTest, TwoCheckingContainersGiveOneConflictWhenTheLastCheckEnds) {
    a.events.WillCheckDataConflict();
    b.events.WillCheckDataConflict();
    a.Report();
    b.Report();
    a.events.DataConflictChecked();
    EXPECT_TRUE(raised.empty());
    b.events.DataConflictChecked();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(Keys(*raised[0]), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(controller.IsResolvingConflict());
    EXPECT_FALSE(raised[0]->IsResolved());
}

// A report alone does not raise anything. It is kept until some check ends, here one of B, and the
// conflict then lists only A because B reported nothing.
TEST_F(DataConflictControllerTest, AConflictReportedOutsideAnyCheckWaitsForTheNextCheckToEnd) {
    a.Report();
    EXPECT_TRUE(raised.empty());
    b.events.WillCheckDataConflict();
    b.events.DataConflictChecked();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(Keys(*raised[0]), std::vector<std::string>{"A"});
}

TEST_F(DataConflictControllerTest, ASecondReportOfOneContainerReplacesItsFirst) {
    a.events.WillCheckDataConflict();
    a.Report();
    a.Report();
    a.events.DataConflictChecked();
    ASSERT_EQ(raised.size(), 1u);
    // Only the callbacks of the second report are left, so the list holds the single entry
    // "current#2" and nothing from the first.
    raised[0]->UseCurrentData();
    EXPECT_EQ(a.decisions, std::vector<std::string>{"current#2"});
}

TEST_F(DataConflictControllerTest, OnlyTheFirstDecisionPerContainerCounts) {
    a.events.WillCheckDataConflict();
    a.Report();
    // B reports without a check of its own; the end of A's check covers both containers.
    b.Report();
    a.events.DataConflictChecked();
    ASSERT_EQ(raised.size(), 1u);
    const auto& conflicts = raised[0]->DataContainersConflicts();
    conflicts[0].second->UseCurrentData();
    conflicts[0].second->UseAlternativeData();
    // A was already decided through its own entry, so this call on the whole conflict reaches only
    // B. A keeps "current#1" and B gets "alternative#1".
    raised[0]->UseAlternativeData();
    EXPECT_EQ(a.decisions, std::vector<std::string>{"current#1"});
    EXPECT_EQ(b.decisions, std::vector<std::string>{"alternative#1"});
    EXPECT_TRUE(raised[0]->IsResolved());
}

TEST_F(DataConflictControllerTest, LegacyDelegateAndEventShareTheFirstDecision) {
    std::vector<std::function<void()>> legacyUseAlternative;
    controller.DataConflictLegacy += [&](const std::string&, std::shared_ptr<IReadonlyDataContainer> current,
                                         std::shared_ptr<IReadonlyDataContainer> alternative,
                                         std::function<void()>, std::function<void()> useAlternative) {
        // No configuration in this test asks for initialization, yet the legacy subscriber must
        // receive both containers ready to read.
        EXPECT_TRUE(current && current->IsInitialized());
        EXPECT_TRUE(alternative && alternative->IsInitialized());
        legacyUseAlternative.push_back(useAlternative);
    };
    a.events.WillCheckDataConflict();
    a.Report();
    b.Report();
    a.events.DataConflictChecked();
    ASSERT_EQ(legacyUseAlternative.size(), 2u);
    ASSERT_EQ(raised.size(), 1u);
    // B is decided through the event before the stored legacy callbacks run. Of those two
    // callbacks, only A's still has an effect; B's comes second and is dropped.
    raised[0]->DataContainersConflicts()[1].second->UseCurrentData();
    for (auto& decide : legacyUseAlternative)
        decide();
    EXPECT_EQ(a.decisions, std::vector<std::string>{"alternative#1"});
    EXPECT_EQ(b.decisions, std::vector<std::string>{"current#1"});
}

TEST_F(DataConflictControllerTest, LegacyDelegateRefusesProfilesItCannotServe) {
    int legacyCalls = 0;
    // The legacy signature has no profile argument, so a pair that belongs only to another profile
    // cannot be expressed in it. The newer event still carries that conflict.
    controller.DataConflictLegacy += [&](const std::string&, std::shared_ptr<IReadonlyDataContainer>,
                                         std::shared_ptr<IReadonlyDataContainer>, std::function<void()>,
                                         std::function<void()>) { ++legacyCalls; };
    a.events.WillCheckDataConflict();
    a.Report("p2"); // a pair of another profile only
    a.events.DataConflictChecked();
    EXPECT_EQ(legacyCalls, 0);
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(DataConflictControllerTest, AFailedPreparationDecidesFailureKeepsTheConflictAndLaterReportsJoinIt) {
    (*configurations)[0].initializeConflictingContainers = true;
    // The replacement has to come before Report, which copies the container pointers into the
    // pair.
    a.alternative = std::make_shared<FakeReadonlyContainer>(true);
    a.events.WillCheckDataConflict();
    a.Report();
    a.events.DataConflictChecked();
    EXPECT_TRUE(raised.empty());
    // The container that could not be initialized makes the controller take the failure decision
    // itself, without raising the conflict to anyone.
    EXPECT_EQ(a.decisions, std::vector<std::string>{"failed#1"});

    (*configurations)[0].initializeConflictingContainers = false;
    b.events.WillCheckDataConflict();
    b.Report();
    b.events.DataConflictChecked();
    // A's conflict was kept after the failure, so B's later check raises both together: A is
    // already resolved and B still waits for a decision.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(Keys(*raised[0]), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(raised[0]->DataContainersConflicts()[0].second->IsResolved());
    EXPECT_FALSE(raised[0]->DataContainersConflicts()[1].second->IsResolved());
}

TEST_F(DataConflictControllerTest, PreparationInitializesOnlyContainersOfConfigurationsThatAskForIt) {
    (*configurations)[1].initializeConflictingContainers = true;
    a.events.WillCheckDataConflict();
    a.Report();
    b.Report();
    a.events.DataConflictChecked();
    // The sum is zero only if neither side of A was touched. For B, both sides of the pair are
    // initialized exactly once.
    EXPECT_EQ(a.current->initializeCalls + a.alternative->initializeCalls, 0);
    EXPECT_EQ(b.current->initializeCalls, 1);
    EXPECT_EQ(b.alternative->initializeCalls, 1);
}

TEST_F(DataConflictControllerTest, TheStatusCollectsErrorsAndKeepsARestartRequest) {
    a.events.WillCheckDataConflict();
    a.Report();
    b.Report();
    a.events.DataConflictChecked();
    // A finishes first, with a restart request and the error "x". B is still outstanding, so no
    // status is raised and the controller still counts as resolving.
    a.events.DataConflictResolutionFinished("A", true, "x");
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(controller.IsResolvingConflict());
    b.events.DataConflictResolutionFinished("B", false, "");
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_FALSE(controller.IsResolvingConflict());
    const auto& status = *statuses[0];
    // B asked for no restart, but A's request is kept. Likewise, A's error makes the whole status
    // unsuccessful while B's own result remains successful.
    EXPECT_TRUE(status.IsCoreRestartRequired());
    EXPECT_FALSE(status.IsSuccessful());
    EXPECT_FALSE(status.IsDataContainerConflictResolutionSuccessful("A"));
    EXPECT_TRUE(status.IsDataContainerConflictResolutionSuccessful("B"));
    EXPECT_EQ(status.GetDataContainerConflictResolutionError("A"), std::optional<std::string>("x"));
    EXPECT_EQ(status.GetDataContainerConflictResolutionError("B"), std::nullopt);
}

TEST_F(DataConflictControllerTest, AReportWithoutAStatusIsIgnored) {
    // No conflict was raised before this, so there is no status for the report to join; it must
    // neither create one nor start a resolution.
    a.events.DataConflictResolutionFinished("A", true, "");
    EXPECT_TRUE(statuses.empty());
    EXPECT_FALSE(controller.IsResolvingConflict());
}

TEST_F(DataConflictControllerTest, ReadOnlyContainersAreFoundByProfileKey) {
    profiles.Initialize(std::vector<Configuration::ProfileDefinition>{{"first", ""}, {"second", "p2"}});
    a.events.WillCheckDataConflict();
    a.Report("p2");
    a.events.DataConflictChecked();
    ASSERT_EQ(raised.size(), 1u);
    const IDataConflict& conflict = *raised[0];
    // The pair was reported under the identifier "p2", but lookups use the profile key, so the
    // controller has to map "p2" to "second". Any other container or profile key gives null
    // instead of an error.
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("A", "second"), a.current);
    EXPECT_EQ(conflict.GetAlternativeReadOnlyDataContainer("A", "second"), a.alternative);
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("A"), nullptr);
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("A", "unknown"), nullptr);
    EXPECT_EQ(conflict.GetCurrentReadOnlyDataContainer("B", "second"), nullptr);
    EXPECT_FALSE(conflict.DataContainersConflicts()[0].second->ProfileConflictExists("first"));
}

} // namespace
} // namespace Vantrel::Data
