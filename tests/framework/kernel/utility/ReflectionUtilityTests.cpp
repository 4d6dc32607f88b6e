/*
 * Exercises type lookup by stored name and the queries built on it: former names, generic
 * arguments and arrays are resolved to registered types, then types are listed by base, created,
 * and examined for elements and fields. Results are mostly compared as TypeInfo pointers, so a
 * type must have one TypeInfo however it is reached. The exceptions policy and added former names
 * are shared state: PolicyScope restores the first, while the added names are left in place.
 */
#include "framework/kernel/utility/ReflectionUtility.h"

#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/utility/ReflectionTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::TypeInfo;
using Engine::TypeOf;
using Vantrel::Utility::ReflectionUtility;

// A null entry is written as "(null)", so an unexpected one shows up as a readable difference
// instead of a crash.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types)
        names.push_back(type ? type->FullName() : "(null)");
    return names;
}

// Switches the exceptions policy for one test and back to throwing afterwards.
class PolicyScope {
public:
    explicit PolicyScope(bool throwExceptions) {
        Engine::Debug::SetConsoleEnabled(false);
        _tree.AddProperty("throwExceptions", throwExceptions ? "true" : "false");
        // The policy is handed the address of the tree, so the tree is a member and lives as long
        // as the scope.
        Vantrel::Exceptions::Initialize(&_tree);
    }
    ~PolicyScope() {
        // The policy is reset before the member tree is destroyed, since destructor bodies run
        // ahead of member destructors.
        Vantrel::Exceptions::Initialize(nullptr);
        Engine::Debug::SetConsoleEnabled(true);
    }
    // A copy would reset the policy when it ended, while the first scope was still meant to be in
    // force.
    PolicyScope(const PolicyScope&) = delete;
    PolicyScope& operator=(const PolicyScope&) = delete;

private:
    Vantrel::PropertyTree _tree;
};

struct ResolveCase {
    const char* name;
    // A function instead of a pointer, so that the type is looked up when the test runs and not
    // while the case table is being built.
    const TypeInfo* (*expected)(); // null: nothing resolves
};

// GoogleTest finds this overload by its name and uses it to show the parameter, so a failure names
// the type string concerned.
void PrintTo(const ResolveCase& value, std::ostream* out) {
    *out << '"' << value.name << '"';
}

// Stands in the table where no type is expected, because the column holds functions and the test
// calls each one without a null check.
const TypeInfo* None() {
    return nullptr;
}

class FormerNames : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(FormerNames, ResolveToTheCurrentType) {
    const TypeInfo* expected = GetParam().expected();
    // The name is resolved with its former names taken into account, and the result must be the
    // very same TypeInfo object as the current type's.
    const TypeInfo* resolved = ReflectionUtility::GetTypeIncludingFormerNames(GetParam().name);
    EXPECT_EQ(resolved, expected) << (resolved ? resolved->FullName() : "(null)");
}

// The cases go from whole names to parts of names. For A.B.Crate`1[[A.B.Item, Game]], Core two
// replacements are needed: the argument becomes A.C.Item and the template becomes A.B.Bin`1, which
// together name Bin<A::C::Item>. One unknown argument makes the whole name unresolved.
INSTANTIATE_TEST_SUITE_P(
    , FormerNames,
    ::testing::Values(
        ResolveCase{"A.C.Item", &TypeOf<A::C::Item>}, ResolveCase{"A.C.Item, Game", &TypeOf<A::C::Item>},
        ResolveCase{"A.B.Item, Game", &TypeOf<A::C::Item>},
        ResolveCase{"A.B.Item, Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null",
                    &TypeOf<A::C::Item>},
        // A marker with a module matches only names with that module, one without only names without.
        ResolveCase{"A.B.Item", &None}, ResolveCase{"A.B.Item, Core", &None},
        ResolveCase{"A.B.Plain", &TypeOf<A::C::Renamed>}, ResolveCase{"A.B.Plain, Game", &None},
        // A generic argument written under a former name.
        ResolveCase{"A.B.Box`1[[A.B.Old, Game]], Core", &TypeOf<A::B::Box<A::C::Renamed>>},
        ResolveCase{"A.B.Box`1[[A.C.Renamed, Game]], Core", &TypeOf<A::B::Box<A::C::Renamed>>},
        ResolveCase{"A.B.Box`1[[System.Int32, mscorlib]], Core", &TypeOf<A::B::Box<int>>},
        // A template's own former name, with the arguments carried over.
        ResolveCase{"A.B.Crate`1[[A.B.Item, Game]], Core", &TypeOf<A::B::Bin<A::C::Item>>},
        ResolveCase{"A.B.Crate`1[[System.Int32, mscorlib]], Core", &TypeOf<A::B::Bin<int>>},
        ResolveCase{"System.Collections.Generic.List`1[[A.B.Item, Game]], mscorlib",
                    &TypeOf<std::vector<A::C::Item>>},
        // Arrays of a type under its former name.
        ResolveCase{"A.B.Old[], Game", &TypeOf<Engine::Array<A::C::Renamed>>},
        ResolveCase{"A.C.Renamed[], Game", &TypeOf<Engine::Array<A::C::Renamed>>},
        ResolveCase{"A.B.Box`1[[A.B.Unknown, Game]], Core", &None}, ResolveCase{"", &None},
        ResolveCase{"Nowhere.Type", &None}));

TEST(ReflectionUtility, AGenericNameWithoutModuleThatDoesNotResolveGoesToThePolicy) {
    // The argument is unknown and nothing follows the closing brackets, so the outer type has no
    // module. With ", Core" added, the same name is in the table above and simply gives null.
    const char* name = "A.B.Box`1[[A.B.Unknown, Game]]";
    {
        // The inner block ends this scope before the logging one begins, so the two policies do
        // not overlap.
        PolicyScope throwing(true);
        try {
            ReflectionUtility::GetTypeIncludingFormerNames(name);
            // Reached only if nothing was thrown. FAIL records the failure and returns from the
            // test, so it does not end up in the handler below.
            FAIL() << "the policy throws";
        } catch (const Vantrel::Exception& error) {
            EXPECT_STREQ(error.what(),
                         "Invalid type name exception for type 'A.B.Box`1[[A.B.Unknown, Game]]'. "
                         "Generic types names are required to have assembly name specified");
        }
    }
    PolicyScope logging(false);
    // With throwing switched off, the same call reports the problem by returning null.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(name), nullptr);
}

TEST(ReflectionUtility, UnresolvedGenericArgumentsAreLogged) {
    Vantrel::Testing::LogCapture log;
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("A.B.Crate`1[[A.B.Unknown, Game]], Core"),
              nullptr);
    EXPECT_TRUE(log.Contains("Unknown type 'A.B.Unknown, Game' while resolving generic type."));
    // A template's former name alone names the open template, as its current name does.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("A.B.Crate`1, Core"),
              ReflectionUtility::GetType("A.B.Bin`1, Core"));
    // The name is split before the message is made: "A.B.Unmapped, Core" is the type without its
    // arity, and "`1" is what is left as the arguments string.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("A.B.Unmapped`1, Core"), nullptr);
    EXPECT_TRUE(log.Contains(
        "Invalid generic arguments format for type 'A.B.Unmapped, Core'. Passed arguments string was: '`1'"));
}

TEST(ReflectionUtility, DeeplyNestedNamesAreRefusedWithoutRecursing) {
    std::string name = "A.B.Box`1";
    // Builds 10,000 levels of opening brackets that are not closed. A parser that called itself
    // once for each level could exhaust the stack, so the name has to be turned down with null and
    // something in the log.
    for (int i = 0; i < 10000; ++i)
        name += "[[A.B.Box`1";
    Vantrel::Testing::LogCapture log;
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(name + ", Core"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

struct StripCase {
    const char* name;
    const char* stripped;
};

void PrintTo(const StripCase& value, std::ostream* out) {
    *out << '"' << value.name << '"';
}

// Pairs a full name with the form expected once the version, culture and key parts are gone,
// inside generic arguments as well as at the end.
class Stripping : public ::testing::TestWithParam<StripCase> {};

TEST_P(Stripping, RemovesVersionCultureAndKeyEverywhere) {
    EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(GetParam().name), GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(
    , Stripping,
    ::testing::Values(
        StripCase{"A.B.Item, Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "A.B.Item, Game"},
        StripCase{
            "A.B.Box`1[[A.B.Item, Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], "
            "Core, Version=2.10.0.1",
            "A.B.Box`1[[A.B.Item, Game]], Core"},
        StripCase{"A.B.Item, Game", "A.B.Item, Game"},
        StripCase{"A.B.Item, Version=1.2", "A.B.Item, Version=1.2"}));

TEST(ReflectionUtility, AddedFormerNamesResolveAndATakenOneIsRefused) {
    // The test does not take its added names out again, so Quad and Ring remain known to whatever
    // runs later in the same process. Other tests should not expect these names to be unknown.
    ReflectionUtility::AddFormerTypeName(*TypeOf<Shapes::Square>(), "Shapes.Quad, Game");
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Shapes.Quad, Game"), TypeOf<Shapes::Square>());
    EXPECT_THROW(ReflectionUtility::AddFormerTypeName(*TypeOf<Shapes::Circle>(), "Shapes.Quad, Game"),
                 Vantrel::ArgumentException);
    // The refused call must leave the earlier entry alone: the name still leads to Square and not
    // to Circle.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Shapes.Quad, Game"), TypeOf<Shapes::Square>());

    // This overload takes the current type by name, and a version in that name does not prevent
    // the match.
    ReflectionUtility::AddFormerTypeName("Shapes.Circle, Game, Version=1.0.0.0", "Shapes.Ring, Game");
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Shapes.Ring, Game"), TypeOf<Shapes::Circle>());

    Vantrel::Testing::LogCapture log;
    // If the current name is unknown, no exception is thrown. One line is logged and the former
    // name is not registered.
    ReflectionUtility::AddFormerTypeName("Shapes.Missing, Game", "Shapes.Gone, Game");
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Shapes.Gone, Game"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ReflectionUtility, GetTypeFindsListedTypesAndTheRegistrysOthers) {
    EXPECT_EQ(ReflectionUtility::GetType("A.C.Item"), TypeOf<A::C::Item>());
    EXPECT_EQ(ReflectionUtility::GetType("A.C.Item, Game"), TypeOf<A::C::Item>());
    // Plain GetType ignores former names, so this is null although GetTypeIncludingFormerNames
    // finds A::C::Item for the same string.
    EXPECT_EQ(ReflectionUtility::GetType("A.B.Item, Game"), nullptr);
    EXPECT_EQ(ReflectionUtility::GetType("System.Int32"), TypeOf<int>());
    const TypeInfo* found = nullptr;
    EXPECT_TRUE(ReflectionUtility::TryGetType("Shapes.Circle", found));
    EXPECT_EQ(found, TypeOf<Shapes::Circle>());
    // The pointer still holds Circle from the call before, which shows that a failed lookup
    // overwrites it with null.
    EXPECT_FALSE(ReflectionUtility::TryGetType("Shapes.Nothing", found));
    EXPECT_EQ(found, nullptr);
}

TEST(ReflectionUtility, AllTypesLeaveOutTheIgnoredModules) {
    const auto all = ReflectionUtility::GetAllTypes();
    EXPECT_NE(std::find(all.begin(), all.end(), TypeOf<A::C::Item>()), all.end());
    for (const TypeInfo* type : all) {
        EXPECT_NE(type->ModuleName(), "engine") << type->FullName();
        EXPECT_NE(type->ModuleName(), "mscorlib") << type->FullName();
    }
    // The list is ordered by full name, which gives a repeatable order. Equal names next to each
    // other are accepted by is_sorted.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) {
        return a->FullName() < b->FullName();
    }));
}

// One query with its three switches and the full names it should return, in order. The base is
// given as a function for the same reason as in ResolveCase.
struct InheritingCase {
    const char* label;
    const TypeInfo* (*baseType)();
    bool includeAbstract;
    bool includeInterfaces;
    bool includeBaseType;
    std::vector<std::string> expected;
};

// The label stands for the case in test output, which would otherwise have no readable form for
// the struct.
void PrintTo(const InheritingCase& value, std::ostream* out) {
    *out << value.label;
}

class InheritingTypes : public ::testing::TestWithParam<InheritingCase> {};

TEST_P(InheritingTypes, ListTheMatchingTypesInDiscoveryOrder) {
    const InheritingCase& query = GetParam();
    // The two empty arguments are the module filter and the excluded types. Left empty, neither
    // narrows the result.
    std::vector<const TypeInfo*> found =
        ReflectionUtility::GetInheritingTypes(*query.baseType(), query.includeAbstract,
                                              query.includeInterfaces, {}, {}, query.includeBaseType)
            .ToVector();
    EXPECT_EQ(Names(found), query.expected);
}

// Shape and Polygon are abstract because they leave Corners() unimplemented, so they appear only
// where includeAbstract is set. Asking for the base type itself does not override this: Square is
// listed as its own base, but Polygon is not. IRounded is absent throughout, as it does not derive
// from IShape.
INSTANTIATE_TEST_SUITE_P(
    , InheritingTypes,
    ::testing::Values(
        InheritingCase{"ConcreteOnly",
                       &TypeOf<Shapes::Shape>,
                       false,
                       false,
                       false,
                       {"Shapes.Circle", "Shapes.Square", "Shapes.Triangle"}},
        InheritingCase{
            "WithAbstract",
            &TypeOf<Shapes::IShape>,
            true,
            false,
            false,
            {"Shapes.Circle", "Shapes.Polygon", "Shapes.Shape", "Shapes.Square", "Shapes.Triangle"}},
        InheritingCase{"InterfacesNeedBothFlags",
                       &TypeOf<Shapes::IShape>,
                       false,
                       true,
                       false,
                       {"Shapes.Circle", "Shapes.Square", "Shapes.Triangle"}},
        InheritingCase{"ConcreteBaseItself", &TypeOf<Shapes::Square>, false, false, true, {"Shapes.Square"}},
        InheritingCase{"AbstractBaseNeverWithoutAbstract",
                       &TypeOf<Shapes::Polygon>,
                       false,
                       false,
                       true,
                       {"Shapes.Square", "Shapes.Triangle"}}));

TEST(ReflectionUtility, InheritingTypesCanBeLimitedToAModuleAndExcludeBranches) {
    // The pointer is kept in a variable because the span below refers to it by address and needs
    // it to exist during the query.
    const TypeInfo* polygon = TypeOf<Shapes::Polygon>();
    // Excluding Polygon removes its whole branch, Square and Triangle included, and leaves Circle,
    // which derives from Shape directly.
    EXPECT_EQ(Names(ReflectionUtility::GetInheritingTypes(*TypeOf<Shapes::Shape>(), false, false, {},
                                                          std::span<const TypeInfo* const>(&polygon, 1))
                        .ToVector()),
              std::vector<std::string>{"Shapes.Circle"});
    EXPECT_EQ(Names(ReflectionUtility::GetInheritingTypes(*TypeOf<Shapes::Shape>(), false, false, "Shapes")
                        .ToVector()),
              std::vector<std::string>{"Shapes.Triangle"});
}

TEST(ReflectionUtility, InheritsFromAnOpenGenericClassThroughTheBaseChain) {
    // The open template is looked up by name, since C++ has no type for Box without its argument.
    const TypeInfo* openBox = ReflectionUtility::GetType("A.B.Box`1, Core");
    ASSERT_NE(openBox, nullptr);
    // LabelledBox<int> is registered with Box<int> as its base, and Box<int> is an instantiation
    // of the open template. Bin<int> has the same shape of content but no such base, so it fails
    // below.
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf<A::B::LabelledBox<int>>(), openBox));
    EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf<A::B::Box<int>>(), openBox));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(TypeOf<A::B::Bin<int>>(), openBox));
    EXPECT_TRUE(
        ReflectionUtility::InheritsOrImplements(TypeOf<A::B::LabelledBox<int>>(), TypeOf<A::B::Box<int>>()));
    // Against a closed generic type the arguments count too: a base of Box<int> is not a
    // Box<Renamed>.
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(TypeOf<A::B::LabelledBox<int>>(),
                                                         TypeOf<A::B::Box<A::C::Renamed>>()));
    EXPECT_TRUE(
        ReflectionUtility::InheritsOrImplements(TypeOf<Shapes::Circle>(), TypeOf<Shapes::IRounded>()));
    EXPECT_FALSE(ReflectionUtility::InheritsOrImplements(nullptr, TypeOf<Shapes::IRounded>()));
}

TEST(ReflectionUtility, CreatesOnlyAssignableRegisteredTypesFromNames) {
    Vantrel::Testing::LogCapture log;
    auto shape = ReflectionUtility::CreateInstance<Shapes::IShape>("Shapes.Square, Game");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Corners(), 4);
    // Three requests that cannot produce an IShape: A::C::Item is unrelated to it, Polygon is
    // abstract and the last name is unknown. Each returns null and adds one log line, hence the
    // count of 3.
    EXPECT_EQ(ReflectionUtility::CreateInstance<Shapes::IShape>("A.B.Item, Game"), nullptr);
    EXPECT_EQ(ReflectionUtility::CreateInstance<Shapes::IShape>("Shapes.Polygon"), nullptr);
    EXPECT_EQ(ReflectionUtility::CreateInstance<Shapes::IShape>("Shapes.Unknown"), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
    // A null type gives an empty result. The log was counted before this call, so the test says
    // nothing about whether it logs.
    EXPECT_FALSE(ReflectionUtility::CreateInstance(nullptr));
}

TEST(ReflectionUtility, DefaultValuesOfValueTypesAreZero) {
    // any_cast needs the exact type and throws otherwise, so this checks that the value is an int
    // as well as being 0.
    EXPECT_EQ(std::any_cast<int>(ReflectionUtility::GetDefaultValue(TypeOf<int>())), 0);
    EXPECT_EQ(std::any_cast<bool>(ReflectionUtility::GetDefaultValue(TypeOf<bool>())), false);
    // Strings and classes count as reference types here. Their default is an empty any, as it is
    // for a null type.
    EXPECT_FALSE(ReflectionUtility::GetDefaultValue(TypeOf<std::string>()).has_value());
    EXPECT_FALSE(ReflectionUtility::GetDefaultValue(TypeOf<Shapes::Square>()).has_value());
    EXPECT_FALSE(ReflectionUtility::GetDefaultValue(nullptr).has_value());
}

TEST(ReflectionUtility, ElementTypesOfListsArraysAndDictionaries) {
    EXPECT_TRUE(ReflectionUtility::IsListOrArray(TypeOf<std::vector<int>>()));
    // A two-dimensional array counts as well, and its element type further down is float itself,
    // not a row of floats.
    EXPECT_TRUE(ReflectionUtility::IsListOrArray(TypeOf<Engine::Array<int, 2>>()));
    EXPECT_FALSE(ReflectionUtility::IsListOrArray(TypeOf<std::map<std::string, int>>()));
    EXPECT_FALSE(ReflectionUtility::IsListOrArray(nullptr));
    EXPECT_TRUE(ReflectionUtility::IsDictionary(TypeOf<std::map<int, float>>()));
    EXPECT_EQ(ReflectionUtility::GetArrayTypeElementType(TypeOf<std::vector<A::C::Item>>()),
              TypeOf<A::C::Item>());
    EXPECT_EQ(ReflectionUtility::GetArrayTypeElementType(TypeOf<Engine::Array<float, 2>>()), TypeOf<float>());
    // Asking for the element type of something that is neither a list nor an array is an argument
    // error, not a null result.
    EXPECT_THROW(ReflectionUtility::GetArrayTypeElementType(TypeOf<A::C::Item>()),
                 Vantrel::ArgumentException);

    const Engine::FieldInfo* value =
        ReflectionUtility::GetDictionaryValueFieldInfo(TypeOf<std::map<int, float>>());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->FieldType(), TypeOf<float>());
    EXPECT_TRUE(value->Attributes().Empty());
    // A second request must return the same FieldInfo object, so callers can compare or keep the
    // pointer.
    EXPECT_EQ(ReflectionUtility::GetDictionaryValueFieldInfo(TypeOf<std::map<int, float>>()), value);
    EXPECT_THROW(ReflectionUtility::GetDictionaryValueFieldInfo(TypeOf<std::vector<int>>()),
                 Vantrel::ArgumentException);
}

TEST(ReflectionUtility, AllFieldsListTheTypesOwnBeforeInherited) {
    std::vector<std::string> names;
    for (const Engine::FieldInfo* field : ReflectionUtility::GetAllFieldsForType(TypeOf<Shapes::Square>()))
        names.push_back(field->Name());
    // The walk goes from the type up to its bases: Square gives "side", Polygon has no fields and
    // Shape gives "layer".
    EXPECT_EQ(names, (std::vector<std::string>{"side", "layer"}));
    EXPECT_TRUE(ReflectionUtility::GetAllFieldsForType(nullptr).empty());
}

} // namespace
