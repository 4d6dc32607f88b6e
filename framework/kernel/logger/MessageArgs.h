#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Vantrel::FilteredLogger {

// A composite format and its arguments, kept on the caller's stack and formatted only when an output
// accepts the message. The arguments are referenced, not copied: a MessageArgs lives within one call.
class MessageArgs {
public:
    // The count that marks an argument list longer than three.
    static constexpr std::int16_t ParametersCount = 0x7FFF;

    // The format alone: written unchanged, braces included.
    explicit MessageArgs(std::string_view format) : _format(format) {}

    template <class... A>
    MessageArgs(std::string_view format, const std::tuple<const A&...>& args)
        : _format(format), _args(&args), _formatter(&FormatWith<A...>),
          _argsCount(sizeof...(A) >= 1 && sizeof...(A) <= 3 ? static_cast<std::int16_t>(sizeof...(A))
                                                            : ParametersCount) {}

    std::string_view Format() const { return _format; }
    std::int16_t ArgsCount() const { return _argsCount; }

    // The text of the message: the format with its placeholders expanded, or unchanged without arguments.
    std::string GetMessage() const;

private:
    template <class... A> static std::string FormatWith(std::string_view format, const void* args);

    std::string_view _format;
    const void* _args = nullptr;
    std::string (*_formatter)(std::string_view, const void*) = nullptr;
    std::int16_t _argsCount = 0;
};

} // namespace Vantrel::FilteredLogger

#include "engine/core/StringFormat.h"

namespace Vantrel::FilteredLogger {

template <class... A> std::string MessageArgs::FormatWith(std::string_view format, const void* args) {
    return std::apply([format](const A&... values) { return Engine::Format(format, values...); },
                      *static_cast<const std::tuple<const A&...>*>(args));
}

} // namespace Vantrel::FilteredLogger
