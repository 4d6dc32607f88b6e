/*
 * Produces short text identifiers, either by counting upwards through the alphabet in `Chars` or
 * by picking characters at random. No state is kept between calls, so a caller continues a
 * sequence by passing in the previous identifier.
 */
#include "framework/kernel/utility/SimpleGuid.h"

#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exception.h"

#include <random>

namespace Vantrel::Utility {

namespace {

std::size_t CheckedLength(std::int32_t length) {
    // Tested before the cast, which would turn -1 into a huge size.
    if (length < 0) throw ArgumentException("Length must not be negative.", "length");
    return static_cast<std::size_t>(length);
}

} // namespace

std::string SimpleGuid::FirstGuid(std::int32_t length) {
    return std::string(CheckedLength(length), Chars.front());
}

std::string SimpleGuid::NextGuid(std::string_view previousGuid) {
    return NextGuid(previousGuid, -1);
}

std::string SimpleGuid::NextGuid(std::string_view previousGuid, std::int32_t maxLength) {
    if (previousGuid.empty()) return std::string(1, Chars.front());
    std::string next(previousGuid);
    // Counts like an odometer from the right: "0z" becomes "10", and "zz" grows to "000".
    for (std::size_t i = next.size(); i-- > 0;) {
        if (next[i] == Chars.back()) continue;
        // A character outside the alphabet counts as standing just before "0".
        std::size_t position = Chars.find(next[i]);
        // The index stays in range because the last character was skipped above.
        next[i] = position == std::string_view::npos ? Chars.front() : Chars[position + 1];
        for (std::size_t k = i + 1; k < next.size(); ++k)
            next[k] = Chars.front();
        return next;
    }
    // Reached only when every character is "z", so the cap matters only when the text must grow.
    if (maxLength >= 1 && previousGuid.size() >= static_cast<std::size_t>(maxLength)) {
        throw Exception("Unable to create next guid within provided length.");
    }
    return std::string(previousGuid.size() + 1, Chars.front());
}

std::string SimpleGuid::NextGuidOfLength(std::string_view previousGuid, std::int32_t length) {
    // For length 3, "zz" gives "000", "00a" gives "00b" and "zzz" throws.
    if (previousGuid.empty() || previousGuid.size() < CheckedLength(length)) return FirstGuid(length);
    return NextGuid(previousGuid, length);
}

std::string SimpleGuid::NewGuid(std::int32_t length) {
    std::size_t count = CheckedLength(length);
    std::mt19937 generator{std::random_device{}()};
    // The upper bound is inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, Chars.size() - 1);
    std::string guid(count, '0');
    for (char& c : guid)
        c = Chars[pick(generator)];
    return guid;
}

} // namespace Vantrel::Utility
