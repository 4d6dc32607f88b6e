#pragma once

#include <string>
#include <type_traits>

namespace Vantrel::FilteredLogger {

// A borrowed reference to a function that builds a message text; called only for outputs that show it.
class TextBuilder {
public:
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TextBuilder> && std::is_invocable_r_v<std::string, const F&>)
        TextBuilder(const F& builder)
        : _builder(&builder),
          _call([](const void* b) { return std::string((*static_cast<const F*>(b))()); }) {}

    std::string operator()() const { return _call(_builder); }

private:
    const void* _builder;
    std::string (*_call)(const void*);
};

} // namespace Vantrel::FilteredLogger
