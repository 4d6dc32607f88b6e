/*
 * Checks the policy by which Exceptions::Throw either throws its argument or swallows it, raising
 * WouldThrow and logging a console error instead. The fixture subscribes to both channels and
 * records their messages, while each test hands Exceptions::Initialize a property tree whose
 * throwExceptions leaf decides the outcome. The policy is static state shared between tests, so
 * TearDown has to reset it.
 */
#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vantrel::ArgumentException;
using Vantrel::Exceptions;
using Vantrel::PropertyTree;

namespace {

// Counts what the policy announces: WouldThrow raises and engine console errors.
class ExceptionsPolicy : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        wouldThrow = Exceptions::WouldThrow +=
            [this](const std::exception& e) { announced.emplace_back(e.what()); };
        console = Engine::Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, Engine::LogType type) {
                if (type == Engine::LogType::Error) errors.emplace_back(message);
            };
    }
    // Both handlers capture this, so they must be gone before the fixture is destroyed. The last
    // call restores the throwing default; without it a "false" set by one test would carry over
    // into the next.
    void TearDown() override {
        Exceptions::WouldThrow -= wouldThrow;
        Engine::Debug::logMessageReceived -= console;
        Engine::Debug::SetConsoleEnabled(true);
        Exceptions::Initialize(nullptr);
    }

    // The caller keeps the result alive while the policy watches it, since Initialize receives
    // only a raw pointer.
    static std::shared_ptr<PropertyTree> Diagnostics(const std::string& value) {
        auto tree = std::make_shared<PropertyTree>();
        tree->AddProperty("throwExceptions", value);
        return tree;
    }

    std::vector<std::string> announced;
    std::vector<std::string> errors;
    Engine::Event<const std::exception&>::Handler wouldThrow;
    Engine::Event<std::string_view, std::string_view, Engine::LogType>::Handler console;
};

TEST_F(ExceptionsPolicy, WithoutADiagnosticsSectionExceptionsAreThrown) {
    Exceptions::Initialize(nullptr);
    EXPECT_THROW(Exceptions::Throw(ArgumentException("bad")), ArgumentException);

    // A section that exists but lacks the leaf behaves like no section at all.
    PropertyTree withoutLeaf;
    Exceptions::Initialize(&withoutLeaf);
    EXPECT_THROW(Exceptions::Throw(ArgumentException("bad")), ArgumentException);
    EXPECT_TRUE(announced.empty());
}

class SwitchText : public ExceptionsPolicy,
                   public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SwitchText, OnlyTrueInAnyCaseThrows) {
    auto diagnostics = Diagnostics(GetParam().first);
    Exceptions::Initialize(diagnostics.get());

    if (GetParam().second) {
        EXPECT_THROW(Exceptions::Throw(ArgumentException("bad key")), ArgumentException);
        EXPECT_TRUE(announced.empty());
    } else {
        EXPECT_NO_THROW(Exceptions::Throw(ArgumentException("bad key")));
        EXPECT_EQ(announced, std::vector<std::string>{"bad key"});
        EXPECT_EQ(errors, std::vector<std::string>{"Exception has not been thrown! bad key"});
    }
}

// The text is matched as a word, not read as a boolean: "1" and "yes" do not throw. So a missing
// leaf throws, while a leaf holding "0" swallows.
INSTANTIATE_TEST_SUITE_P(, SwitchText,
                         ::testing::Values(std::pair{"TRUE", true}, std::pair{"true", true},
                                           std::pair{"True", true}, std::pair{"false", false},
                                           std::pair{"0", false}, std::pair{"1", false},
                                           std::pair{"yes", false}, std::pair{"", false}));

TEST_F(ExceptionsPolicy, FlippingTheLeafChangesBehaviourAtOnce) {
    auto diagnostics = Diagnostics("true");
    Exceptions::Initialize(diagnostics.get());
    EXPECT_THROW(Exceptions::Throw(ArgumentException("one")), ArgumentException);

    diagnostics->GetProperty("throwExceptions")->SetValue("false");
    EXPECT_NO_THROW(Exceptions::Throw(ArgumentException("two")));
    // Only "two" is listed because "one" was really thrown, and a thrown exception is not
    // announced.
    EXPECT_EQ(announced, std::vector<std::string>{"two"});

    // A remote patch merged into the configuration turns throwing back on.
    auto config = std::make_shared<PropertyTree>();
    // Initialize is not called again. The policy still watches this same tree, now a child of
    // config, so "three" throws only if the merge reaches it.
    config->AddPropertyTree("diagnostics", diagnostics);
    config->Update(*Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"diagnostics":{"throwExceptions":"true"}})"));
    EXPECT_THROW(Exceptions::Throw(ArgumentException("three")), ArgumentException);
}

TEST_F(ExceptionsPolicy, DeinitializeStopsWatchingAndKeepsTheDecision) {
    auto diagnostics = Diagnostics("false");
    Exceptions::Initialize(diagnostics.get());
    Exceptions::Deinitialize();

    diagnostics->GetProperty("throwExceptions")->SetValue("true");

    // The leaf now says "true", but nobody listens any more, so the "false" read at Initialize
    // stands.
    EXPECT_FALSE(Exceptions::ThrowExceptions());
    EXPECT_NO_THROW(Exceptions::Throw(ArgumentException("kept")));
}

} // namespace
