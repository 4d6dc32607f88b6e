/*
 * Checks what makes two delegates equal and how they copy, move, hash and call. A member delegate
 * is identified by its object and member and a function delegate by its function, so separately
 * built ones can match. A lambda delegate matches only copies of itself, which also share its
 * closure. Empty delegates test false and return a default value when called.
 */
#include "engine/core/Delegate.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>

using Engine::Delegate;
using Engine::Testing::AllocationCounter;

namespace {

// OnX and OnY have the same signature, so only the member itself can tell their delegates apart,
// and their opposite effects show which one ran.
struct Base {
    virtual ~Base() = default;
    int value = 0;
    void OnX(int v) { value += v; }
    void OnY(int v) { value -= v; }
    int Get() const { return value; }
    virtual std::string Name() const { return "base"; }
};

// As the first base of Derived, this takes up the start of the object and pushes Base away from
// it.
struct Other {
    int extra = 0;
    virtual ~Other() = default;
};

// The Base subobject sits at a non-zero offset, so pointer adjustment matters for identity.
struct Derived : Other, Base {
    std::string Name() const override { return "derived"; }
};

int freeCalls = 0;
void FreeHandler(int v) {
    freeCalls += v;
}
void OtherFreeHandler(int) {}

struct Statics {
    static void Handler(int v) { freeCalls += 10 * v; }
};

} // namespace

TEST(DelegateTests, MemberBindsEqualBySameObjectAndMember) {
    Base a, b;
    Delegate<void(int)> ax(&a, &Base::OnX);
    EXPECT_EQ(ax, Delegate<void(int)>(&a, &Base::OnX));
    EXPECT_EQ(ax, Delegate<void(int)>::Bind(&a, &Base::OnX));
    EXPECT_EQ(std::hash<Delegate<void(int)>>{}(ax),
              std::hash<Delegate<void(int)>>{}(Delegate<void(int)>(&a, &Base::OnX)));
    EXPECT_NE(ax, Delegate<void(int)>(&b, &Base::OnX));
    EXPECT_NE(ax, Delegate<void(int)>(&a, &Base::OnY));
    ax(5);
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(ax.Target(), &a);
}

TEST(DelegateTests, MemberOfBaseBoundThroughDerivedEqualsBindThroughBase) {
    Derived d;
    Base* asBase = &d;
    // If the two addresses were the same, the equality below would prove nothing about pointer
    // adjustment.
    ASSERT_NE(static_cast<const void*>(asBase), static_cast<const void*>(&d));
    Delegate<void(int)> viaDerived(&d, &Base::OnX);
    Delegate<void(int)> viaBase(asBase, &Base::OnX);
    EXPECT_EQ(viaDerived, viaBase);
    viaDerived(3);
    EXPECT_EQ(d.value, 3);
}

TEST(DelegateTests, ConstAndVirtualMembersDispatchLikeACall) {
    const Derived d;
    // The pointer names Base::Name, yet the call goes through virtual dispatch and reaches
    // Derived. The object is const, so this also covers binding const members.
    Delegate<std::string()> name = Delegate<std::string()>::Bind(&d, &Base::Name);
    EXPECT_EQ(name(), "derived");
    Delegate<int()> get(&d, &Base::Get);
    EXPECT_EQ(get(), 0);
    EXPECT_EQ(get, Delegate<int()>(static_cast<const Base*>(&d), &Base::Get));
}

TEST(DelegateTests, FunctionPointersEqualBySameFunction) {
    // The counter is a global that other tests change too, so it is reset first.
    freeCalls = 0;
    Delegate<void(int)> f(&FreeHandler);
    Delegate<void(int)> g = FreeHandler;
    EXPECT_EQ(f, g);
    EXPECT_EQ(std::hash<Delegate<void(int)>>{}(f), std::hash<Delegate<void(int)>>{}(g));
    EXPECT_NE(f, Delegate<void(int)>(&OtherFreeHandler));
    Delegate<void(int)> s(&Statics::Handler);
    EXPECT_EQ(s, Delegate<void(int)>(&Statics::Handler));
    EXPECT_NE(s, f);
    f(1);
    s(2);
    // FreeHandler adds 1 and Statics::Handler adds 10 * 2, which makes 21.
    EXPECT_EQ(freeCalls, 21);
}

TEST(DelegateTests, LambdaEqualsOnlyItsCopiesWhichShareItsState) {
    int calls = 0;
    // Each closure has its own counter, while calls is shared by reference and shows the last one
    // written. first() and copy() raise the same counter to 2; second() starts from its own zero
    // and writes 1.
    auto body = [&calls, own = 0]() mutable { calls = ++own; };
    Delegate<void()> first = body;
    Delegate<void()> second = body;
    Delegate<void()> copy = first;
    EXPECT_EQ(first, copy);
    EXPECT_NE(first, second);
    first();
    copy();
    EXPECT_EQ(calls, 2) << "copies share one closure";
    second();
    EXPECT_EQ(calls, 1) << "a second delegate from the same lambda has its own closure";
}

TEST(DelegateTests, EmptyDelegatesAreFalsyAndCallingReturnsDefault) {
    Base* none = nullptr;
    std::function<int(int)> emptyFunction;
    void (*nullFunction)(int) = nullptr;
    // A default delegate, nullptr and an empty std::function all have to end up as the same empty
    // state.
    Delegate<int(int)> empties[] = {Delegate<int(int)>(), nullptr, Delegate<int(int)>(emptyFunction)};
    for (const auto& d : empties) {
        EXPECT_FALSE(d);
        EXPECT_EQ(d(4), 0);
        EXPECT_EQ(d, nullptr);
    }
    // A null object or function pointer gives an empty delegate at binding time, so a later call
    // does nothing instead of following the null.
    EXPECT_FALSE(Delegate<void(int)>(none, &Base::OnX));
    EXPECT_FALSE(Delegate<void(int)>(nullFunction));
    EXPECT_EQ(Delegate<std::string()>()(), "");
    EXPECT_EQ(Delegate<void()>(), Delegate<void()>());
}

TEST(DelegateTests, MovedFromDelegateIsEmpty) {
    int calls = 0;
    Delegate<void()> source = [&] { ++calls; };
    // The source is empty after the move, so this copy stays behind as the identity to compare the
    // target with.
    Delegate<void()> keep = source;
    Delegate<void()> target = std::move(source);
    EXPECT_FALSE(source);
    EXPECT_EQ(target, keep);
    target();
    EXPECT_EQ(calls, 1);
}

TEST(DelegateTests, MemberAndFunctionDelegatesNeverAllocate) {
    Base a;
    // Counting starts here and takes in binding, copying, calling and comparing.
    AllocationCounter counter;
    Delegate<void(int)> member(&a, &Base::OnX);
    Delegate<void(int)> function(&FreeHandler);
    Delegate<void(int)> copy = member;
    copy(1);
    function(1);
    EXPECT_EQ(member, copy);
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST(DelegateTests, KeysAMapByCallback) {
    Base a, b;
    std::unordered_map<Delegate<void(int)>, int> scheduled;
    // The lambda's delegate is kept because wrapping the same text again makes a new identity, as
    // the count of 0 at the end shows.
    Delegate<void(int)> lambda = [](int) {};
    scheduled[Delegate<void(int)>(&a, &Base::OnX)] = 1;
    scheduled[Delegate<void(int)>(&b, &Base::OnX)] = 2;
    scheduled[&FreeHandler] = 3;
    scheduled[lambda] = 4;
    scheduled[Delegate<void(int)>(&a, &Base::OnX)] = 5; // replaces the first entry
    // Five writes leave four entries, since the last one finds the key of the first by object and
    // member.
    EXPECT_EQ(scheduled.size(), 4u);
    EXPECT_EQ(scheduled.at(Delegate<void(int)>(&a, &Base::OnX)), 5);
    EXPECT_EQ(scheduled.at(lambda), 4);
    EXPECT_EQ(scheduled.count([](int) {}), 0u);
}
