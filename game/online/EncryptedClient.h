#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Game {

// The match service's client. For now only the request-finish event the analytics listen to.
class EncryptedClient {
public:
    enum class RequestResult { Success = 0, Error = 1 };

    struct RequestFinishEvent {
        std::string method;
        std::string uri;
        std::string path; // the address up to its first "?"
        std::int64_t code = 0;
        float duration = 0; // real seconds since the request started
        std::int32_t attempts = 0;
        RequestResult result = RequestResult::Success;
    };

    // A match-service request has finished.
    static inline Engine::Event<const RequestFinishEvent&> OnRequestFinish;
};

} // namespace Game
