#pragma once

#include "framework/kernel/logger/TextBuilder.h"

#include <concepts>
#include <optional>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace Vantrel::FilteredLogger {

// The message of a facade call: a text or a text builder, together with the calling method, which
// the category filters are matched against. Converts implicitly so that callers write Log::Info("...").
class LogMessage {
public:
    template <class S>
    requires std::convertible_to<const S&, std::string_view> &&
        (!std::is_null_pointer_v<S>)LogMessage(const S& text,
                                               std::source_location caller = std::source_location::current())
        : _text(text), _caller(caller) {}

    template <class F>
    requires(!std::convertible_to<const F&, std::string_view> && std::is_invocable_r_v<std::string, const F&>)
        LogMessage(const F& builder, std::source_location caller = std::source_location::current())
        : _builder(TextBuilder(builder)), _caller(caller) {}

    std::string_view Text() const { return _text; }
    const std::optional<TextBuilder>& Builder() const { return _builder; }
    const std::source_location& Caller() const { return _caller; }

private:
    std::string_view _text;
    std::optional<TextBuilder> _builder;
    std::source_location _caller;
};

// The composite format of a facade call, together with the calling method.
class LogFormatString {
public:
    template <class S>
    requires std::convertible_to<const S&, std::string_view> &&(!std::is_null_pointer_v<S>)
        LogFormatString(const S& format, std::source_location caller = std::source_location::current())
        : _format(format), _caller(caller) {}

    std::string_view Format() const { return _format; }
    const std::source_location& Caller() const { return _caller; }

private:
    std::string_view _format;
    std::source_location _caller;
};

} // namespace Vantrel::FilteredLogger
