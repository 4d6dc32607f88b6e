#pragma once

#include "engine/core/Event.h"

#include <concepts>
#include <exception>
#include <string>

namespace Vantrel {

class PropertyTree;

namespace Config {
class Config;
}

// The one policy for programming errors and broken configuration: an exception handed to Throw is
// thrown (development) or only announced and logged so the application carries on (release), as the
// watched leaf "throwExceptions" of the configuration's "diagnostics" section says.
class Exceptions {
public:
    // Raised with every exception that is not thrown.
    static inline Engine::Event<const std::exception&> WouldThrow;

    // Binds the policy to the "diagnostics" sub-tree of the configuration (null when it has none) and
    // follows its "throwExceptions" leaf from now on. Without the tree or the leaf, exceptions are thrown.
    static void Initialize(const PropertyTree* diagnosticsConfig);
    // Binds the policy to the configuration document's "diagnostics" section.
    static void Initialize(const Config::Config& configuration);
    // Stops following the leaf; the current decision stays.
    static void Deinitialize();

    // Throws the exception unchanged, or raises WouldThrow and writes
    // "Exception has not been thrown! " and its message to the engine console, then returns.
    template <class E>
    requires std::derived_from<E, std::exception>
    static void Throw(const E& exception) {
        if (ThrowsNow(exception)) throw exception;
    }

    // The current decision: true throws. False until Initialize runs, so early errors are only logged.
    static bool ThrowExceptions();

    static constexpr const char* throwExceptionsPropertyPath = "throwExceptions";

private:
    static bool ThrowsNow(const std::exception& exception);
};

} // namespace Vantrel
