#pragma once

namespace Vantrel {

// An object read from data that completes itself once all its fields are set.
class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;

    // Called once by the reader after the fields were filled; `sender` is null.
    virtual void OnDeserialization(const void* sender) = 0;
};

} // namespace Vantrel
