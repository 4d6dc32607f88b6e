/*
 * Pins the behaviour of PropertyTree: path lookup, refusal of conflicting keys, change events and
 * merging. Trees are mostly built from JSON and compared by writing them back, so the expected
 * strings also fix the order of the output. The fixture sets the process-wide exceptions policy
 * and records log lines, because a refusal shows up as an exception, a null result or a warning
 * depending on the operation and the policy. The merge tests call Update and then look at three
 * things: the resulting text, the identity of the adopted objects and the order of events.
 */
#include "LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vantrel::PropertyTree;
using Vantrel::Serialization::Json::Json;

namespace {

std::shared_ptr<PropertyTree> Parse(const char* json) {
    return Json::GetPropertyTreeFromJson(json);
}
std::string Write(const PropertyTree& tree) {
    return Json::GetJsonFromPropertyTree(tree);
}

// Runs each test with the exceptions policy set to throw and the logger's warnings recorded.
class PropertyTreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Exceptions(true);
    }
    // The policy was initialised with the address of _diagnostics, a member of this fixture, so it
    // is reset to null before that member is destroyed.
    void TearDown() override {
        Vantrel::Exceptions::Initialize(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Can be called again within a test to switch the policy: the property is updated first and
    // the policy is then initialised from the tree once more.
    void Exceptions(bool throwing) {
        _diagnostics.AddOrUpdateProperty("throwExceptions", throwing ? "true" : "false");
        Vantrel::Exceptions::Initialize(&_diagnostics);
    }

    Vantrel::Testing::LogCapture log;

private:
    PropertyTree _diagnostics;
};

// AddProperty stores "a/b" as one literal key and builds no sub-tree. For "a/c" neither the whole
// key nor the path matches, and the answer is null, not an exception.
TEST_F(PropertyTreeFixture, GetPropertyLooksTheWholeKeyUpBeforeFollowingThePath) {
    PropertyTree tree;
    auto literal = tree.AddProperty("a/b", "literal");

    EXPECT_EQ(tree.GetProperty("a/b"), literal);
    EXPECT_FALSE(tree.ContainsPropertyKey("a/b")); // the contains operations split: no sub-tree "a"
    EXPECT_EQ(tree.GetProperty("a/c"), nullptr);
}

// The second argument is the value for a leaf that has to be created. The first call builds a,
// then b, then c with "x"; the second finds that same leaf, so its "y" is ignored.
TEST_F(PropertyTreeFixture, GetOrCreateBuildsThePathOnceAndReturnsTheStoredLeaf) {
    PropertyTree tree;
    auto created = tree.GetProperty("a/b/c", "x");

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Value(), "x");
    EXPECT_EQ(tree.GetProperty("a/b/c", "y"), created);
    EXPECT_TRUE(tree.ContainsPropertyTreeKey("a/b"));
    EXPECT_TRUE(tree.ContainsPropertyKey("a/b/c"));
    EXPECT_TRUE(tree.ContainsKey("a"));
    EXPECT_EQ(Write(tree), R"({"a":{"b":{"c":"x"}}})");
}

// A key is matched from the root, so "b" alone is not found deeper down, and a path that ends in a
// leaf does not count as a sub-tree.
TEST_F(PropertyTreeFixture, ContainsFollowsPathsIntoSubTrees) {
    auto tree = Parse(R"({"a":{"b":1}})");
    EXPECT_TRUE(tree->ContainsPropertyKey("a/b"));
    EXPECT_FALSE(tree->ContainsPropertyKey("b"));
    EXPECT_FALSE(tree->ContainsPropertyTreeKey("a/b"));
}

// For "a/b/c" the step to "a" succeeds, so the warning names only "b/c". The single key "missing"
// gives null without a warning, which is why exactly one line is expected.
TEST_F(PropertyTreeFixture, UnresolvedPathWarnsWithThePartThatRemained) {
    auto tree = Parse(R"({"a":{"x":1}})");

    EXPECT_EQ(tree->GetPropertyTree("a/b/c"), nullptr);
    EXPECT_EQ(tree->GetPropertyTree("missing"), nullptr);

    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Requested path b/c cannot be resolved in property tree "});
}

// One key cannot name both a leaf and a sub-tree, and AddProperty also refuses a leaf key that is
// already taken.
TEST_F(PropertyTreeFixture, KeyOfTheOtherKindIsRefusedWithoutChange) {
    auto tree = Parse(R"({"a":{"x":1},"b":2})");

    EXPECT_THROW(tree->AddProperty("a", "leaf"), Vantrel::ArgumentException);
    EXPECT_THROW(tree->AddPropertyTree("b", std::make_shared<PropertyTree>()), Vantrel::ArgumentException);
    EXPECT_THROW(tree->AddProperty("b", "again"), Vantrel::ArgumentException);

    // With the policy off, the same refusal returns null and still changes nothing. The output
    // puts "b" before "a" although the input had them the other way round, because leaves are
    // written before sub-trees.
    Exceptions(false);
    EXPECT_EQ(tree->AddProperty("a", "leaf"), nullptr);
    EXPECT_EQ(Write(*tree), R"({"b":2,"a":{"x":1}})");
}

TEST_F(PropertyTreeFixture, RefusalMessagesNameTheKey) {
    PropertyTree tree;
    tree.AddProperty("k", "v");
    try {
        tree.AddProperty("k", "w");
        // Reached only if the call did not throw. It fails the test, which would otherwise pass
        // without having checked the message.
        FAIL();
    } catch (const Vantrel::ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "A property with the same key 'k' already exists in the property tree. Consider using "
                     "AddOrUpdateProperty method if you want different behaviour.");
    }
    tree.AddPropertyTree("t", std::make_shared<PropertyTree>());
    try {
        tree.AddPropertyTree("t", std::make_shared<PropertyTree>());
        FAIL();
    } catch (const Vantrel::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "A property tree with the same key 't' already exists in the property tree.");
    }
}

// Five events are expected: add, update, remove, add tree and remove tree. The second
// RemoveProperty finds nothing and stays silent.
TEST_F(PropertyTreeFixture, StructuralChangesRaiseObjectChanged) {
    PropertyTree tree;
    int changes = 0;
    tree.ObjectChanged += [&] { ++changes; };

    tree.AddProperty("a", "1");
    tree.AddOrUpdateProperty("a", "1"); // equal value: still announced
    tree.RemoveProperty("a");
    tree.RemoveProperty("a"); // nothing removed
    tree.AddPropertyTree("t", std::make_shared<PropertyTree>());
    tree.RemovePropertyTree("t");

    EXPECT_EQ(changes, 5);
}

TEST_F(PropertyTreeFixture, ContainerOperationsAreNotSupported) {
    PropertyTree tree;
    EXPECT_THROW(tree.ContainsContainerKey("a"), Vantrel::NotSupportedException);
    EXPECT_THROW(tree.AddContainer("a", nullptr), Vantrel::NotSupportedException);
    EXPECT_THROW(tree.RemoveContainer("a"), Vantrel::NotSupportedException);
    EXPECT_THROW(tree.GetContainer("a"), Vantrel::NotSupportedException);
}

// Merges: the target, the patch, and the text of the merged target.
struct MergeCase {
    const char* target;
    const char* patch;
    const char* merged;
};

class Merge : public PropertyTreeFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, PatchEntriesOverrideAndTheRestStays) {
    auto target = Parse(GetParam().target);
    // The parsed patch is a temporary that is gone after this statement, so what the target takes
    // over from it has to stay alive through shared ownership.
    target->Update(*Parse(GetParam().patch));
    EXPECT_EQ(Write(*target), GetParam().merged);
}

// In the array case the patch [9] replaces index 0 and leaves 2 and 3 in place, so a shorter array
// in a patch does not shorten the target's.
INSTANTIATE_TEST_SUITE_P(
    , Merge,
    ::testing::Values(MergeCase{R"({"a":1,"b":2})", R"({"b":3,"c":4})", R"({"a":1,"b":3,"c":4})"},
                      MergeCase{R"({"s":{"x":1,"y":2}})", R"({"s":{"y":5}})", R"({"s":{"x":1,"y":5}})"},
                      // "null" replaces a sub-tree by a leaf
                      MergeCase{R"({"s":{"x":1}})", R"({"s":null})", R"({"s":null})"},
                      // a sub-tree replaces a leaf
                      MergeCase{R"({"s":1})", R"({"s":{"x":2}})", R"({"s":{"x":2}})"},
                      // an array merges index by index
                      MergeCase{R"({"l":[1,2,3]})", R"({"l":[9]})", R"({"l":[9,2,3]})"}));

// The comparison with "null" is case-sensitive, so "NULL" is an ordinary value and may not replace
// a sub-tree. The refusal is only logged, even though the fixture has the policy set to throw.
TEST_F(PropertyTreeFixture, OtherLeafOverASubTreeIsRefusedWithAWarning) {
    auto target = Parse(R"({"s":{"x":1}})");
    target->Update(*Parse(R"({"s":"NULL"})"));

    EXPECT_EQ(Write(*target), R"({"s":{"x":1}})");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{
                  "The change from PropertyTree to Property is not supported for values other than 'null'!"});
}

// Entries new to the target are the patch's own objects, not copies, so a later change to one of
// them is visible through both trees.
TEST_F(PropertyTreeFixture, MergeAdoptsThePatchObjects) {
    auto target = Parse(R"({"a":1})");
    auto patch = Parse(R"({"b":2,"t":{"x":1}})");
    target->Update(*patch);

    EXPECT_EQ(target->GetProperty("b"), patch->GetProperty("b"));
    EXPECT_EQ(target->GetPropertyTree("t"), patch->GetPropertyTree("t"));
}

// The sub-tree is merged completely first, giving "x 2" and then "t changed". The listener of "a"
// runs after both root leaves have their new values, so it already sees b=2, and the root's own
// event comes last.
TEST_F(PropertyTreeFixture, LeafListenersRunAfterTheirSiblingsAreMergedAndSubTreesFinishFirst) {
    auto target = Parse(R"({"a":"1","b":"1","t":{"x":"1"}})");
    std::vector<std::string> seen;
    // The listener receives the new value first and the previous one second.
    target->GetProperty("a")->ValueChangedFrom() +=
        [&](const std::string& value, const std::string& previous) {
            seen.push_back("a " + previous + "->" + value + " sees b=" + target->GetProperty("b")->Value());
        };
    target->GetProperty("t/x")->ValueChanged() +=
        [&](const std::string& value) { seen.push_back("x " + value); };
    target->GetPropertyTree("t")->ObjectChanged += [&] { seen.push_back("t changed"); };
    target->ObjectChanged += [&] { seen.push_back("root changed"); };

    target->Update(*Parse(R"({"a":"2","b":"2","t":{"x":"2"}})"));

    EXPECT_EQ(seen, (std::vector<std::string>{"x 2", "t changed", "a 1->2 sees b=2", "root changed"}));
}

// Equal values leave the leaf listeners silent, but the root and "t" each announce the merge once,
// which makes two level events.
TEST_F(PropertyTreeFixture, EqualMergeRaisesNoLeafEventButOneObjectChangedPerLevel) {
    auto target = Parse(R"({"a":1,"t":{"x":1}})");
    int leafEvents = 0;
    int levelEvents = 0;
    target->GetProperty("a")->ValueChanged() += [&](const std::string&) { ++leafEvents; };
    target->GetProperty("t/x")->ValueChanged() += [&](const std::string&) { ++leafEvents; };
    target->ObjectChanged += [&] { ++levelEvents; };
    target->GetPropertyTree("t")->ObjectChanged += [&] { ++levelEvents; };

    target->Update(*Parse(R"({"a":1,"t":{"x":1}})"));

    EXPECT_EQ(leafEvents, 0);
    EXPECT_EQ(levelEvents, 2);
}

} // namespace
