#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Vantrel::Firebase {

// One event parameter value as a sender gives it. Firebase takes null, booleans, 32- and 64-bit signed
// integers, floats, doubles and texts; any other kind (unsigned and narrow integers, characters,
// decimals, dates, objects) is kept as Unsupported, and the conversion for the platform drops it.
class FirebaseParameterValue {
public:
    struct Unsupported {
        std::string kind; // what the sender gave, for logs and tests
        friend bool operator==(const Unsupported&, const Unsupported&) = default;
    };
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Unsupported>;

    FirebaseParameterValue() = default;
    FirebaseParameterValue(std::nullptr_t) {}
    template <class I>
    requires std::integral<I> FirebaseParameterValue(I value) : _value(FromInteger(value)) {}
    // An enumeration counts as a 32-bit integer when its base is one.
    template <class E>
    requires std::is_enum_v<E> FirebaseParameterValue(E value) : _value(FromEnumeration(value)) {}
    FirebaseParameterValue(float value) : _value(value) {}
    FirebaseParameterValue(double value) : _value(value) {}
    FirebaseParameterValue(std::string value) : _value(std::move(value)) {}
    FirebaseParameterValue(std::string_view value) : _value(std::string(value)) {}
    FirebaseParameterValue(const char* value) : _value(value ? Storage(std::string(value)) : Storage()) {}
    // A value of a kind Firebase does not take (a decimal, a date, an object).
    static FirebaseParameterValue Other(std::string kind) {
        return FirebaseParameterValue(Storage(Unsupported{std::move(kind)}));
    }

    template <class T> bool Is() const { return std::holds_alternative<T>(_value); }
    bool IsNull() const { return Is<std::monostate>(); }
    const Storage& storage() const { return _value; }

    friend bool operator==(const FirebaseParameterValue&, const FirebaseParameterValue&) = default;

private:
    explicit FirebaseParameterValue(Storage value) : _value(std::move(value)) {}

    template <class I> static Storage FromInteger(I value) {
        if constexpr (std::is_same_v<I, bool>)
            return Storage(std::in_place_type<bool>, value);
        else if constexpr (std::is_same_v<I, char> || std::is_same_v<I, char8_t> || std::is_same_v<I, char16_t> ||
                           std::is_same_v<I, char32_t> || std::is_same_v<I, wchar_t>)
            return Storage(Unsupported{"character"});
        else if constexpr (std::is_unsigned_v<I>)
            return Storage(Unsupported{"unsigned integer"});
        else if constexpr (sizeof(I) == 4)
            return Storage(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(value));
        else if constexpr (sizeof(I) == 8)
            return Storage(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
        else
            return Storage(Unsupported{"narrow integer"});
    }
    template <class E> static Storage FromEnumeration(E value) {
        using Base = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<Base> && sizeof(Base) == 4 && !std::is_same_v<Base, wchar_t>)
            return Storage(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(value));
        else
            return Storage(Unsupported{"enumeration"});
    }

    Storage _value;
};

// The parameters of one event: names to values, walked in the order the names were first set.
class FirebaseEventParameters {
public:
    using Entry = std::pair<std::string, FirebaseParameterValue>;

    // Sets a parameter; a name set before keeps its place and takes the new value.
    //   FirebaseEventParameters().Set("level", 3).Set("car", "cobra")
    FirebaseEventParameters& Set(std::string_view name, FirebaseParameterValue value) {
        for (Entry& entry : _entries)
            if (entry.first == name) {
                entry.second = std::move(value);
                return *this;
            }
        _entries.emplace_back(std::string(name), std::move(value));
        return *this;
    }
    bool Remove(std::string_view name) {
        return std::erase_if(_entries, [name](const Entry& entry) { return entry.first == name; }) > 0;
    }
    const FirebaseParameterValue* Find(std::string_view name) const {
        for (const Entry& entry : _entries)
            if (entry.first == name) return &entry.second;
        return nullptr;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Vantrel::Firebase
