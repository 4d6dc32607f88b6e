/*
 * Checks a property that stores a value and announces changes through three events, raised in a
 * fixed order: the new value, the new value with the previous one, and the property as an untyped
 * object. Writing an equal value raises nothing. Update and SendUpdateEvent split a write into a
 * silent store and a separate announcement. EventLog turns the events into text so that their
 * order can be compared.
 */
#include "framework/kernel/observable/SmartProperty.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

using Vantrel::ISmartProperty;
using Vantrel::SmartProperty;

namespace {

// Records every event of a property, in order, as text.
template <class T> struct EventLog {
    // The handlers capture this log, so it must stay in place and the property must not be written
    // after the log is gone.
    explicit EventLog(SmartProperty<T>& property) {
        property.ValueChanged() += [this](const T& value) { entries.push_back("changed " + Text(value)); };
        property.ValueChangedFrom() += [this](const T& value, const T& previous) {
            entries.push_back("from " + Text(previous) + " to " + Text(value));
        };
        // This event passes the property, not a value, so the value is read at the time of the
        // call. The cast needs exactly type T.
        property.ObjectValueChanged() += [this](ISmartProperty<>& p) {
            entries.push_back("object " + Text(std::any_cast<T>(p.ObjectValue())));
        };
    }
    static std::string Text(const T& value) {
        // std::to_string does not accept strings, so that branch must be left out at compile time
        // for them.
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            return std::to_string(value);
        }
    }
    std::vector<std::string> entries;
};

TEST(SmartProperty, ChangeRaisesTheThreeEventsInOrderWithNewAndPreviousValues) {
    SmartProperty<int> property;
    // Written before the log is attached, so only the change from 5 to 7 is recorded.
    property.SetValue(5);
    EventLog<int> log(property);

    property.SetValue(7);

    EXPECT_EQ(log.entries, (std::vector<std::string>{"changed 7", "from 5 to 7", "object 7"}));
    EXPECT_EQ(property.Value(), 7);
}

TEST(SmartProperty, EqualWriteRaisesNothing) {
    SmartProperty<std::string> property(std::string("same"));
    EventLog<std::string> log(property);

    // The text is put together at run time, so it is equal by content while being a different
    // object.
    property.SetValue(std::string("sa") + "me");

    EXPECT_TRUE(log.entries.empty());
}

TEST(SmartProperty, NestedWriteRunsFirstAndLaterEventsPassTheValueStoredThen) {
    SmartProperty<int> property(1);
    std::vector<std::string> seen;
    property.ValueChanged() += [&](const int& value) {
        seen.push_back("changed " + std::to_string(value));
        // Only 2 starts the nested write. The nested value 3 does not, so the recursion ends after
        // one level.
        if (value == 2) property.SetValue(3);
    };
    property.ValueChanged() += [&](const int& value) { seen.push_back("second " + std::to_string(value)); };
    property.ValueChangedFrom() += [&](const int& value, const int& previous) {
        seen.push_back("from " + std::to_string(previous) + " to " + std::to_string(value));
    };

    // Storing 2 calls the first handler, which writes 3. That inner write raises all its events,
    // ending with "from 2 to 3". The outer write then resumes with "second 2", and its next event
    // pairs its own previous value 1 with the value stored by now, 3.
    property.SetValue(2);

    // The second handler of the outer raise still gets the value that raise was made with.
    EXPECT_EQ(seen, (std::vector<std::string>{"changed 2", "changed 3", "second 3", "from 2 to 3", "second 2",
                                              "from 1 to 3"}));
}

TEST(SmartProperty, UpdateStoresSilentlyAndSendUpdateEventAnnounces) {
    SmartProperty<int> property(1);
    EventLog<int> log(property);

    // The result tells whether the value changed, so the second call with 4 returns false.
    EXPECT_TRUE(property.Update(4));
    EXPECT_FALSE(property.Update(4));
    EXPECT_TRUE(log.entries.empty());

    // The caller passes the previous value, because Update has already overwritten it.
    property.SendUpdateEvent(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"changed 4", "from 1 to 4", "object 4"}));
}

TEST(SmartProperty, UntypedWriteOfAnotherTypeIsRefusedAndChangesNothing) {
    SmartProperty<int> property(1);
    ISmartProperty<>& untyped = property;

    // The type is checked before anything is stored, so the value 1 survives the failed write.
    EXPECT_THROW(untyped.SetObjectValue(std::any(std::string("x"))), std::bad_any_cast);
    EXPECT_EQ(property.Value(), 1);

    untyped.SetObjectValue(std::any(9));
    EXPECT_EQ(property.Value(), 9);
}

TEST(SmartProperty, SharedObjectsCompareByIdentity) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    SmartProperty<std::shared_ptr<int>> property(a);
    int changes = 0;
    property.ValueChanged() += [&](const std::shared_ptr<int>&) { ++changes; };

    // Both objects hold 1, but the pointers differ, so this counts as a change.
    property.SetValue(b);

    EXPECT_EQ(changes, 1);
    // A default property holds an empty pointer, which is written as "null".
    EXPECT_EQ(SmartProperty<std::shared_ptr<int>>().ToString(), "null");
}

TEST(SmartProperty, ToStringAndConversion) {
    SmartProperty<std::string> text(std::string("abc"));
    SmartProperty<int> number(42);
    // Uses the property's implicit conversion to its value type.
    const std::string& value = text;

    EXPECT_EQ(value, "abc");
    EXPECT_EQ(text.ToString(), "abc");
    EXPECT_EQ(number.ToString(), "42");
    EXPECT_EQ(std::any_cast<int>(number.ContentObject()), 42);
}

} // namespace
