/*
 * Tests events whose actions name a class and method as text, the way the editor stores them.
 * Commands are registered once under such names, Initialize looks up the method of each action,
 * and Execute calls the methods in list order with a fixed argument or with the event's own value.
 * Probe writes each call it receives into one shared list, which the fixture empties before every
 * test. Other tests follow an action to a component, or load whole events from prefab JSON.
 */
#include "../FakeLocalization.h"
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "framework/kernel/events/Event.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/localization/LanguageParam.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Vantrel;
using namespace Vantrel::Events;
using Vantrel::FilteredLogger::Severity;

namespace {

// What the test commands received, in call order.
std::vector<std::string>& Calls() {
    // Created on the first call, so it does not depend on the order in which static objects are
    // built.
    static std::vector<std::string> calls;
    return calls;
}

// The entries show both the parameter type and the value, so a call that reached the wrong
// overload or lost its value is visible. std::to_string prints floating-point numbers with six
// decimals: 0.5 becomes 0.500000.
struct Probe {
    static void TakesInt(std::int32_t value) { Calls().push_back("int " + std::to_string(value)); }
    static void TakesDouble(double value) { Calls().push_back("double " + std::to_string(value)); }
    static void TakesBool(bool value) { Calls().push_back(value ? "bool true" : "bool false"); }
    static void TakesFloat(float value) { Calls().push_back("float " + std::to_string(value)); }
    static void TakesString(std::string value) { Calls().push_back("string " + value); }
    static void TakesParameterComponent(EventParameterComponent* component) {
        Calls().push_back("component " + (component ? component->name() : std::string("null")));
    }
    static void Fails() { throw std::runtime_error("command failed"); }
    static void Plain() { Calls().push_back("plain"); }
};

// A component whose method is called on the object set in the editor.
class Counter : public Engine::Component {
public:
    // A member function, so unlike the Probe commands it needs an object to act on.
    void Add(std::int32_t amount) { total += amount; }
    std::int32_t total = 0;
};

// A control's value events, as a prefab stores them.
class ValueEvents : public Engine::Component {
public:
    // One event per value type, so loading a prefab covers float, bool and string values.
    Event<float> changed;
    Event<bool> toggled;
    Event<std::string> submitted;
};
// The text name is the one the prefab JSON uses to pick this component type.
ENGINE_REFLECT_BASES(ValueEvents, "Tests.Events.ValueEvents", BASES(Engine::Component), FIELD(changed),
                     FIELD(toggled), FIELD(submitted));

// Runs during static initialization, before any test. The names given here must match the
// classType and classMethod of the actions letter for letter, and SetUp reads the constant to
// confirm it ran.
const bool registered = [] {
    EventCommandRegistry& registry = EventCommandRegistry::Instance();
    registry.Register<&Probe::TakesInt>("Tests.Probe", "TakesInt");
    registry.Register<&Probe::TakesDouble>("Tests.Probe", "TakesDouble");
    registry.Register<&Probe::TakesBool>("Tests.Probe", "TakesBool");
    registry.Register<&Probe::TakesFloat>("Tests.Probe", "TakesFloat");
    registry.Register<&Probe::TakesString>("Tests.Probe", "TakesString");
    registry.Register<&Probe::TakesParameterComponent>("Tests.Probe", "TakesParameterComponent");
    registry.Register<&Probe::Fails>("Tests.Probe", "Fails");
    registry.Register<&Probe::Plain>("Tests.Probe", "Plain");
    registry.Register<&Counter::Add>("Tests.Counter", "Add");
    return true;
}();

// Builds a static action and leaves its parameters at their defaults. Tests fill in the argument,
// or change the action type, before they call Initialize.
EventAction<> Action(std::string classType, std::string method, ParameterType parameterType) {
    EventAction<> action;
    action.actionType = ActionType::Static;
    action.classType = std::move(classType);
    action.classMethod = std::move(method);
    action.parameterType = parameterType;
    return action;
}

class EditorEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registered);
        Engine::Debug::SetConsoleEnabled(false);
        Calls().clear();
    }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    Engine::World world;
    Testing::LogCapture log{Severity::Info | Severity::Warning | Severity::Error};
};

// Notes how many lines were logged when the language switched.
class OrderCheckingLocalization : public Testing::FakeLocalization {
public:
    explicit OrderCheckingLocalization(const Testing::LogCapture& log) : _log(log) {}
    using FakeLocalization::SetActiveLanguage;
    void SetActiveLanguage(std::string_view languageName) override {
        // Takes the count before passing the call on, so a line logged by the base cannot be
        // included.
        linesWhenSwitched = _log.Lines().size();
        FakeLocalization::SetActiveLanguage(languageName);
    }
    std::size_t linesWhenSwitched = 0;

private:
    // Only a reference is kept, so the log must outlive this object; the fixture's log does.
    const Testing::LogCapture& _log;
};

TEST_F(EditorEvents, LogThenLanguageSwitchRunInListOrder) {
    OrderCheckingLocalization localization(log);
    auto* param = Engine::GameObject::Create("Language")->AddComponent<Localization::LanguageParam>();
    param->language = "Portuguese";

    Event<> event;
    EventAction<> logAction = Action("Vantrel.Events.LogEvents", "Info", ParameterType::String);
    logAction.parameters->stringParameter = "switching language";
    EventAction<> switchAction =
        Action("Vantrel.Localization.LocalizationCommands", "SetActiveLanguage", ParameterType::Component);
    switchAction.parameters->parametersComponent = param;
    event.actions = {logAction, switchAction};
    event.Initialize();
    event.Execute();

    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"switching language"}));
    EXPECT_EQ(localization.languagesSet, (std::vector<std::string>{"Portuguese"}));
    // One line was already logged at the moment of the switch. In the opposite order the count
    // would be 0.
    EXPECT_EQ(localization.linesWhenSwitched, 1u);
}

TEST_F(EditorEvents, AThrowingActionStopsTheRestAndReachesTheCaller) {
    Event<> event;
    // The throwing action comes first, so an empty call list shows that the second one was never
    // reached.
    event.actions = {Action("Tests.Probe", "Fails", ParameterType::Void),
                     Action("Tests.Probe", "Plain", ParameterType::Void)};
    event.Initialize();

    EXPECT_THROW(event.Execute(), std::runtime_error);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(EditorEvents, AnUnknownClassDoesNothingSilently) {
    Event<> event;
    // The unknown class stands first, to show that it does not keep the next action from running.
    event.actions = {Action("Tests.NoSuchClass", "Plain", ParameterType::Void),
                     Action("Tests.Probe", "Plain", ParameterType::Void)};
    event.Initialize();
    event.Execute();

    EXPECT_EQ(Calls(), (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EditorEvents, AnUnregisteredMethodIsRefusedWithAnError) {
    Event<> event;
    // The class is known here and the method is not, which is treated differently from an unknown
    // class: an error is logged and no method is stored.
    event.actions = {Action("Vantrel.Events.LogEvents", "Exit", ParameterType::Void)};
    event.Initialize();
    event.Execute();

    EXPECT_EQ(event.actions[0].Method(), nullptr);
    // The count is taken after Execute, so calling the event adds no second report.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, Severity::Error);
    EXPECT_NE(log.Lines()[0].text.find("Vantrel.Events.LogEvents.Exit"), std::string::npos);
}

TEST_F(EditorEvents, AnEventNeverInitializedCallsNothing) {
    Event<> event;
    event.actions = {Action("Tests.Probe", "Plain", ParameterType::Void)};
    // Without Initialize no method has been looked up, so even a registered command is not called.
    event.Execute();

    EXPECT_TRUE(Calls().empty());
}

TEST_F(EditorEvents, AComponentArgumentMissingIsADefinitionError) {
    Event<> event;
    // The parameter type promises a component but none is set, so the action is refused and not
    // called with null.
    event.actions = {Action("Tests.Probe", "TakesParameterComponent", ParameterType::Component)};
    event.Initialize();
    event.Execute();

    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("Event definition error. Event cannot be initialized"));
}

TEST_F(EditorEvents, AComponentOfASubclassFindsAMethodTakingItsBase) {
    auto* param = Engine::GameObject::Create("Param")->AddComponent<Localization::LanguageParam>();
    param->SetName("param");
    Event<> event;
    event.actions = {Action("Tests.Probe", "TakesParameterComponent", ParameterType::Component)};
    // The argument is a LanguageParam while the method takes an EventParameterComponent, so the
    // lookup has to accept a derived type.
    event.actions[0].parameters->parametersComponent = param;
    event.Initialize();
    event.Execute();

    EXPECT_EQ(Calls(), (std::vector<std::string>{"component param"}));
}

TEST_F(EditorEvents, AnInstanceActionCallsTheEditorObject) {
    auto* counter = Engine::GameObject::Create("Counter")->AddComponent<Counter>();
    Event<> event;
    EventAction<> action = Action("Tests.Counter", "Add", ParameterType::Int);
    action.actionType = ActionType::Instance;
    action.actionComponent = counter;
    action.parameters->intParameter = 4;
    // The same action stands in the list twice and each entry is called: 4 + 4 = 8.
    event.actions = {action, action};
    event.Initialize();
    event.Execute();

    EXPECT_EQ(counter->total, 8);
}

TEST_F(EditorEvents, AnInstanceActionWithoutItsObjectFailsTheCall) {
    Event<> event;
    // Add needs an object and none is set; the action also keeps the Static type that Action gives
    // it. Initialize lets this pass, and the failure appears only at the call.
    EventAction<> action = Action("Tests.Counter", "Add", ParameterType::Int);
    event.actions = {action};
    event.Initialize();

    // Accepts any exception derived from std::exception, so the exact type is not fixed.
    EXPECT_THROW(event.Execute(), std::exception);
}

TEST_F(EditorEvents, ATypedEventPassesItsValueToEventDefinedActions) {
    Event<bool> event;
    // EventDefined means the argument is whatever is passed to Execute, not a stored one.
    event.actions = {Action("Tests.Probe", "TakesBool", ParameterType::EventDefined)};
    event.Initialize();
    event.Execute(true);
    event.Execute(false);

    EXPECT_EQ(Calls(), (std::vector<std::string>{"bool true", "bool false"}));
}

TEST_F(EditorEvents, ATypedEventPassesTheFixedArgumentOfOtherActions) {
    Event<float> event;
    event.actions = {Action("Tests.Probe", "TakesInt", ParameterType::Int)};
    // The stored 3 is passed both times; 0.75 and 12 are ignored, because the parameter type is
    // Int and not EventDefined.
    event.actions[0].parameters->intParameter = 3;
    event.Initialize();
    event.Execute(0.75f);
    event.Execute(12.0f);

    EXPECT_EQ(Calls(), (std::vector<std::string>{"int 3", "int 3"}));
}

TEST_F(EditorEvents, ATypedEventWithAnUnknownClassWarns) {
    Event<bool> event;
    event.actions = {Action("Tests.NoSuchClass", "TakesBool", ParameterType::EventDefined)};
    event.Initialize();
    event.Execute(true);

    // An event without a value skips an unknown class in silence, whereas one with a value warns.
    EXPECT_TRUE(log.Contains("Undefined action"));
    EXPECT_TRUE(Calls().empty());
}

// Which methods a fixed argument of each kind finds: integers widen to wider numbers, never back.
struct LookupCase {
    const char* method;
    ParameterType parameterType;
    bool found;
};

// Each case runs in the fixture of the other event tests, so the console is off and the call list
// is empty here too.
class FixedArgumentLookup : public EditorEvents, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FixedArgumentLookup, FollowsTheWideningRules) {
    const LookupCase& c = GetParam();
    const EventCommand* command =
        EventActionBase::CreateMethodInfo("Tests.Probe", c.method, c.parameterType, nullptr);

    EXPECT_EQ(command != nullptr, c.found);
}

// The first argument is left empty on purpose: the suite then has no prefix in its test names. Int
// to double is accepted, float to int and int to bool are not, and Void matches only a method
// without parameters.
INSTANTIATE_TEST_SUITE_P(, FixedArgumentLookup,
                         ::testing::Values(LookupCase{"TakesInt", ParameterType::Float, false},
                                           LookupCase{"TakesInt", ParameterType::Int, true},
                                           LookupCase{"TakesDouble", ParameterType::Int, true},
                                           LookupCase{"TakesDouble", ParameterType::Float, true},
                                           LookupCase{"TakesBool", ParameterType::Int, false},
                                           LookupCase{"Plain", ParameterType::Void, true},
                                           LookupCase{"TakesInt", ParameterType::Void, false}));

TEST_F(EditorEvents, AWidenedArgumentArrivesAsTheWiderNumber) {
    Event<> event;
    event.actions = {Action("Tests.Probe", "TakesDouble", ParameterType::Int)};
    event.actions[0].parameters->intParameter = 5;
    event.Initialize();
    event.Execute();

    // The integer 5 was converted before the call, so TakesDouble records it with decimals.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"double 5.000000"}));
}

TEST_F(EditorEvents, TypedEventListsLoadFromAPrefab) {
    // Enum values are written by name. Actions marked EventDefined leave out their parameters, as
    // the value arrives with Execute.
    const auto node = nlohmann::json::parse(R"({
      "name": "Controls",
      "components": [{"type": "Tests.Events.ValueEvents", "fields": {
        "changed": {"actions": [{"actionType": "Static", "classType": "Tests.Probe", "classMethod": "TakesFloat",
                                 "parameterType": "EventDefined"}]},
        "toggled": {"actions": [{"actionType": "Static", "classType": "Tests.Probe", "classMethod": "TakesBool",
                                 "parameterType": "EventDefined"},
                                {"actionType": "Static", "classType": "Tests.Probe", "classMethod": "TakesInt",
                                 "parameterType": "Int", "parameters": {"intParameter": 7}}]},
        "submitted": {"actions": [{"actionType": "Static", "classType": "Tests.Probe",
                                   "classMethod": "TakesString", "parameterType": "EventDefined"}]}}}]
    })");
    std::string error;
    // On failure the result is null and the reason is in the error text, which the next check
    // prints.
    Engine::GameObject* go = Engine::SceneFile::ReadObject(node, nullptr, world.activeScene(), error);
    ASSERT_NE(go, nullptr) << error;
    auto* events = go->GetComponent<ValueEvents>();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->toggled.actions.size(), 2u);
    // The test initializes each event itself after loading, as the methods must be looked up
    // before the events can call them.
    events->changed.Initialize();
    events->toggled.Initialize();
    events->submitted.Initialize();

    events->changed.Execute(0.5f);
    events->toggled.Execute(true);
    events->submitted.Execute("typed");

    // The toggled event gives two entries in list order: the bool it was executed with, then the
    // fixed 7 stored in the prefab.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"float 0.500000", "bool true", "int 7", "string typed"}));
    EXPECT_FALSE(log.Contains("Undefined action"));
}

} // namespace
