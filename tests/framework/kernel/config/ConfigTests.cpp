/*
 * Checks how a config document becomes typed nodes and how later patches reach them. A request for
 * a section builds a node from its tree by reflection, or returns the one already built while
 * somebody still holds it. A patch goes through Update, which changes the document, writes the
 * changed values into live nodes field by field and then tells them: first the node's own hook,
 * then its subscribers. The fixture loads one document for each test and records the log, because
 * several outcomes show up there as exact messages.
 */
#include "../LogCapture.h"

#include "engine/core/Array.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/DiagnosticsConfig.h"
#include "framework/kernel/config/IContainerUpdateWatcher.h"
#include "framework/kernel/config/JsonConfigNode.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ConfigTests {

using Vantrel::Config::ConfigNode;
using Vantrel::FilteredLogger::Severity;

struct Lap {
    int number = 0;
    std::string name = "lap";
};
ENGINE_REFLECT(Lap, "ConfigTests.Lap", FIELD(number), FIELD(name));

// A section with a setting of every kind the document fills.
class UiConfig : public ConfigNode {
public:
    int x = 1;
    std::string title = "Title";
    float scale = 1.5f;
    bool visible = true;
    std::vector<int> counts{1, 2, 3};
    Engine::Array<int> slots{4, 5, 6};
    std::map<std::string, int> limits{{"a", 1}};
    Lap lap;
    std::vector<Lap> laps;

    std::string Key() const override { return "ui"; }
    // Counts calls, so a test can tell that a node was filled exactly once.
    void OnDeserialization(const void*) override { ++deserialized; }
    void OnContentExternallyUpdated() override {
        // Stores the values as they are at the time of the call, which shows that the fields were
        // written before the hook ran.
        seen.push_back("hook x=" + std::to_string(x) + " " + title);
    }

    int deserialized = 0;
    std::vector<std::string> seen;
};
ENGINE_REFLECT_BASES(UiConfig, "ConfigTests.UiConfig", BASES(Vantrel::Config::ConfigNode), FIELD(x),
                     FIELD(title), FIELD(scale), FIELD(visible), FIELD(counts), FIELD(slots), FIELD(limits),
                     FIELD(lap), FIELD(laps));

class WideUiConfig final : public UiConfig {
public:
    int width = 0;
};
ENGINE_REFLECT_BASES(WideUiConfig, "ConfigTests.WideUiConfig", BASES(UiConfig), FIELD(width));

// A section that keeps the values it was built with.
class FrozenConfig final : public ConfigNode {
public:
    int x = 1;
    std::string Key() const override { return "frozen"; }
    // A patch still changes the document, but a node that answers false here is neither rewritten
    // nor told.
    bool WantsExternalUpdates() const override { return false; }
};
ENGINE_REFLECT_BASES(FrozenConfig, "ConfigTests.FrozenConfig", BASES(Vantrel::Config::ConfigNode), FIELD(x));

class OtherConfig final : public ConfigNode {
public:
    int y = 7;
    std::string Key() const override { return "other"; }
};
ENGINE_REFLECT_BASES(OtherConfig, "ConfigTests.OtherConfig", BASES(Vantrel::Config::ConfigNode), FIELD(y));

class LoggerSection final : public Vantrel::Config::JsonConfigNode {
public:
    int level = 2;
};
ENGINE_REFLECT_BASES(LoggerSection, "ConfigTests.LoggerSection", BASES(Vantrel::Config::JsonConfigNode),
                     FIELD(level));

// Built from the whole document; told when it changes.
class WholeDocument final : public Vantrel::Config::IContainerUpdateWatcher {
public:
    void OwnerContainerUpdated() override { ++updates; }
    int updates = 0;
};
ENGINE_REFLECT_BASES(WholeDocument, "ConfigTests.WholeDocument",
                     BASES(Vantrel::Config::IContainerUpdateWatcher));

namespace {

// Members come in mixed forms: x is a quoted number, lap lacks its name, and unknown matches no
// field of UiConfig.
constexpr const char* Document = R"({
    "ui": {"x": "5", "title": "Hello", "scale": 2.5, "visible": false, "counts": [7, 8, 9], "slots": [1, 2, 3],
           "limits": {"a": 2, "b": 3}, "lap": {"number": 3}, "laps": [{"number": 1}, {"number": 2, "name": "two"}],
           "unknown": 1},
    "frozen": {"x": 1},
    "ConfigTests.LoggerSection, framework_tests": {"level": 4},
    "diagnostics": {"throwExceptions": false}
})";

class ConfigDocument : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        config = std::make_shared<Vantrel::Config::Config>(
            *Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(Document));
    }
    void TearDown() override {
        // The console switch and the exceptions policy are shared beyond this fixture, so both are
        // put back for the tests that follow.
        Vantrel::Exceptions::Initialize(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }

    // Parses the text into a property tree and merges it into the document, so members it leaves
    // out keep their values.
    void Patch(const char* json) {
        config->Update(*Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(json));
    }

    std::shared_ptr<Vantrel::Config::Config> config;
    Vantrel::Testing::LogCapture capture{Severity::All};
};

TEST_F(ConfigDocument, FillsANodeFromLeavesOfAnyKind) {
    const auto ui = config->GetDeserializedPropertyTree<UiConfig>("ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->x, 5);
    EXPECT_EQ(ui->title, "Hello");
    EXPECT_FLOAT_EQ(ui->scale, 2.5f);
    EXPECT_FALSE(ui->visible);
    EXPECT_EQ(ui->counts, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(ui->slots, (Engine::Array<int>{1, 2, 3}));
    EXPECT_EQ(ui->limits, (std::map<std::string, int>{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(ui->lap.number, 3);
    // The document gives lap just a number, so the name keeps its default.
    EXPECT_EQ(ui->lap.name, "lap");
    ASSERT_EQ(ui->laps.size(), 2u);
    EXPECT_EQ(ui->laps[1].name, "two");
    EXPECT_EQ(ui->deserialized, 1);
    // unknown has no field, yet filling a node from the document logs nothing; a patch to a live
    // node does log an unmatched member.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();
}

TEST_F(ConfigDocument, GivesTheSameNodeWhileItIsHeld) {
    auto first = config->GetConfigNode<UiConfig>("ui");
    first->x = 99;
    EXPECT_EQ(config->GetConfigNode<UiConfig>("ui"), first);

    // The config holds no strong reference: once first is released the node is gone, and the next
    // request builds a new one from the document, where x is still 5, not 99.
    const std::weak_ptr<UiConfig> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(config->GetConfigNode<UiConfig>("ui")->x, 5);
}

TEST_F(ConfigDocument, AMissingSectionGivesOneSharedDefaultNode) {
    const auto first = config->GetDeserializedPropertyTree<OtherConfig>("absent");
    const auto second = config->GetDeserializedPropertyTree<OtherConfig>("absent");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->y, 7);
    // One message for two requests: the second is answered with the default node already made.
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{"Could not find property tree data under absent. Defaulting values!"});
    EXPECT_EQ(capture.Lines()[0].severity, Severity::Info);
}

TEST_F(ConfigDocument, ANodeOfAnotherTypeReplacesTheCachedOne) {
    const auto ui = config->GetDeserializedPropertyTree<UiConfig>("ui");
    const auto other = config->GetDeserializedPropertyTree<OtherConfig>("ui");
    ASSERT_NE(other, nullptr);
    // The ui section has no y, so the new node keeps 7; the mismatch is logged and the request
    // still succeeds.
    EXPECT_EQ(other->y, 7);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(
        capture.Texts()[0],
        "Requested property tree as type 'ConfigTests.OtherConfig' is incompatible with instance cache "
        "(type 'ConfigTests.UiConfig'). This error might be caused because an incorrect type or property "
        "tree key was selected for getting a deserialized property tree from Config.");
    // The second type has taken the place in the cache, so asking again gives the same node.
    EXPECT_EQ(config->GetDeserializedPropertyTree<OtherConfig>("ui"), other);
}

TEST_F(ConfigDocument, ABaseTypeReadsANodeOfTheTypeTheSectionNames) {
    // core_InstanceType names the class to create when the requested type is one of its bases: the
    // request for wide asks for a UiConfig and gets a WideUiConfig with width 3.
    Patch(R"({"wide": {"core_InstanceType": "ConfigTests.WideUiConfig, framework_tests", "width": 3, "x": 2},
              "odd": {"core_InstanceType": "ConfigTests.OtherConfig, framework_tests", "x": 4}})");
    const auto wide = config->GetDeserializedPropertyTree<UiConfig>("wide");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(dynamic_cast<WideUiConfig*>(wide.get()), nullptr);
    EXPECT_EQ(dynamic_cast<WideUiConfig*>(wide.get())->width, 3);
    EXPECT_EQ(wide->x, 2);
    // A named type that is not a UiConfig is not created from the document.
    const auto odd = config->GetDeserializedPropertyTree<UiConfig>("odd");
    EXPECT_EQ(dynamic_cast<WideUiConfig*>(odd.get()), nullptr);
    // The requested type is built instead, and the section's x still fills it.
    EXPECT_EQ(odd->x, 4);
}

TEST_F(ConfigDocument, JsonNodesAreFoundUnderTheirTypeName) {
    EXPECT_EQ(config->GetConfigNode<LoggerSection>()->level, 4);
    // UiConfig is no JsonConfigNode, so no key can be worked out from the type alone; the result
    // is null and a message.
    EXPECT_EQ(config->GetConfigNode<UiConfig>(), nullptr);
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{
                  "Unable to retrieve config node key for config node of type 'ConfigTests.UiConfig'. "
                  "Please provide config node explicitly for this type."});
}

TEST_F(ConfigDocument, APatchChangesTheLiveNodeAndThenTellsIt) {
    const auto ui = config->GetConfigNode<UiConfig>("ui");
    std::vector<std::string> told;
    ui->UpdatedExternally +=
        [&] { told.push_back("subscriber x=" + std::to_string(ui->x) + " " + ui->title); };

    Patch(R"({"ui": {"x": "9", "title": "New"}})");

    EXPECT_EQ(config->GetConfigNode<UiConfig>("ui"), ui);
    EXPECT_EQ(ui->x, 9);
    EXPECT_EQ(ui->title, "New");
    EXPECT_EQ(ui->seen, std::vector<std::string>{"hook x=9 New"});
    EXPECT_EQ(told, std::vector<std::string>{"subscriber x=9 New"});
    EXPECT_EQ(config->GetProperty("ui/x")->Value(), "9");
}

TEST_F(ConfigDocument, ANodeThatRefusesUpdatesKeepsItsValuesUntilReadAfresh) {
    const auto frozen = config->GetConfigNode<FrozenConfig>("frozen");
    int told = 0;
    frozen->UpdatedExternally += [&] { ++told; };
    Patch(R"({"frozen": {"x": 8}})");
    EXPECT_EQ(frozen->x, 1);
    EXPECT_EQ(told, 0);

    // Drops the cached node although frozen still holds it, so the next read builds a second one
    // from the patched document.
    config->ClearWeakReferences();
    const auto fresh = config->GetConfigNode<FrozenConfig>("frozen");
    EXPECT_NE(fresh, frozen);
    EXPECT_EQ(fresh->x, 8);
}

TEST_F(ConfigDocument, AListGrowsToTheIndexAPatchNamesButAnArrayDoesNot) {
    const auto ui = config->GetConfigNode<UiConfig>("ui");
    // Object keys act as indices here. counts starts as 7, 8, 9: index 5 grows it to six elements
    // with zeros at 3 and 4, and index 0 becomes 70.
    Patch(R"({"ui": {"counts": {"5": "42", "0": 70}, "slots": {"5": 1}}})");
    EXPECT_EQ(ui->counts, (std::vector<int>{70, 8, 9, 0, 0, 42}));
    EXPECT_EQ(ui->slots, (Engine::Array<int>{1, 2, 3}));
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{
                  "Dynamic expansion of arrays is not supported through reflection. Array will not be "
                  "updated!"});
    // The node was still told: the rest of its patch took effect.
    EXPECT_EQ(ui->seen.size(), 1u);

    // Index 2 lies inside the array of three, so it is written in place; growing the array was the
    // part refused.
    Patch(R"({"ui": {"slots": {"2": 30}}})");
    EXPECT_EQ(ui->slots, (Engine::Array<int>{1, 2, 30}));
}

TEST_F(ConfigDocument, NestedValuesAreUpdatedMemberByMember) {
    const auto ui = config->GetConfigNode<UiConfig>("ui");
    // laps starts with two elements. Index 1 changes the number and keeps the name "two"; index 3
    // grows the list to four, which leaves a default Lap at index 2.
    Patch(R"({"ui": {"lap": {"name": "patched"}, "laps": {"1": {"number": 20}, "3": {"name": "four"}},
                     "limits": {"a": "10", "z": "5"}}})");
    EXPECT_EQ(ui->lap.number, 3);
    EXPECT_EQ(ui->lap.name, "patched");
    ASSERT_EQ(ui->laps.size(), 4u);
    EXPECT_EQ(ui->laps[1].number, 20);
    EXPECT_EQ(ui->laps[1].name, "two");
    EXPECT_EQ(ui->laps[2].name, "lap");
    EXPECT_EQ(ui->laps[3].name, "four");
    // Dictionary entries are changed, never added.
    EXPECT_EQ(ui->limits, (std::map<std::string, int>{{"a", 10}, {"b", 3}}));
}

TEST_F(ConfigDocument, ANullLeafEmptiesTextAndIsParsedForNumbers) {
    const auto ui = config->GetConfigNode<UiConfig>("ui");
    Patch(R"({"ui": {"title": "NULL", "x": "NULL"}})");
    EXPECT_EQ(ui->title, "");
    // The text cannot be parsed as an int, so x becomes 0 instead of keeping 5, and the failure is
    // logged.
    EXPECT_EQ(ui->x, 0);
    EXPECT_EQ(capture.Texts(),
              std::vector<std::string>{"Can't parse and match type for field: x with value 'NULL'"});
}

TEST_F(ConfigDocument, APatchMemberWithoutAFieldIsReportedAndSkipped) {
    const auto ui = config->GetConfigNode<UiConfig>("ui");
    Patch(R"({"ui": {"nope": 1, "x": 3, "lap": {"nothing": {"a": 1}}}})");
    EXPECT_EQ(ui->x, 3);
    // The miss inside lap is logged before nope although the patch lists nope first, and the
    // comparison depends on that order. Neither miss stops x from being set.
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Could not find field `nothing` for object of type <ConfigTests.Lap>",
                                   "Could not find field `nope` for object of type <ConfigTests.UiConfig>"}));
}

TEST_F(ConfigDocument, APatchForASectionNotReadYetIsSeenByTheFirstRead) {
    Patch(R"({"frozen": {"x": 6}, "late": {"y": 9}})");
    // No node existed when the patch came, so FrozenConfig's refusal has no effect: the node is
    // built from the patched document.
    EXPECT_EQ(config->GetConfigNode<FrozenConfig>("frozen")->x, 6);
    EXPECT_EQ(config->GetConfigNode<OtherConfig>("late")->y, 9);
}

TEST_F(ConfigDocument, TellsAnObjectBuiltFromTheWholeDocument) {
    // The config itself serves as the tree to read, and a change to a single section is enough for
    // the object to be told, once per update.
    const auto whole = config->DeserializePropertyTree<WholeDocument>(config);
    ASSERT_NE(whole, nullptr);
    int changed = 0;
    config->ObjectChanged += [&] { ++changed; };
    Patch(R"({"frozen": {"x": 2}})");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(whole->updates, 1);
}

TEST_F(ConfigDocument, DrivesTheExceptionsPolicyThroughItsDiagnosticsSection) {
    const auto diagnostics = config->GetConfigNode<Vantrel::Config::DiagnosticsConfig>(
        Vantrel::Config::DiagnosticsConfig::ConfigKey);
    EXPECT_FALSE(diagnostics->throwExceptions);
    // Ties the static policy to this config. With throwExceptions false, Throw returns normally;
    // after the patch below it throws, with no second Initialize.
    Vantrel::Exceptions::Initialize(*config);
    EXPECT_NO_THROW(Vantrel::Exceptions::Throw(Vantrel::ArgumentException("logged")));

    Patch(R"({"diagnostics": {"throwExceptions": true}})");
    EXPECT_THROW(Vantrel::Exceptions::Throw(Vantrel::ArgumentException("thrown")),
                 Vantrel::ArgumentException);
    EXPECT_TRUE(diagnostics->throwExceptions);
}

TEST_F(ConfigDocument, WithoutADiagnosticsSectionTheExceptionsPolicyThrows) {
    const Vantrel::Config::Config empty;
    // An empty config has no diagnostics section, and the outcome matches the default of
    // DiagnosticsConfig, where throwExceptions is true.
    Vantrel::Exceptions::Initialize(empty);
    EXPECT_THROW(Vantrel::Exceptions::Throw(Vantrel::ArgumentException("thrown")),
                 Vantrel::ArgumentException);
}

} // namespace
} // namespace ConfigTests
