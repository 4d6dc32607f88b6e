#pragma once
// Implemented by objects that finish their own set-up once a reader has filled all their fields
// (derived values, indexes). Readers call it exactly once per object, after the last field.
namespace Engine {

class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;
    // `sender` is the object that started the read, when the reader names one; otherwise null.
    virtual void OnDeserialization(const void* sender) = 0;
};

} // namespace Engine
