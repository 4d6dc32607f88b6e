#pragma once

#include <string>
#include <string_view>

namespace Tamsol::Storage {

// Where the storage keeps its containers: a key-value store of texts with an explicit flush.
class IStorageProvider {
public:
    virtual ~IStorageProvider() = default;
    // The stored text; empty when the key is absent.
    virtual std::string Get(std::string_view key) = 0;
    virtual void Set(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
    // Writes everything set or deleted so far to disk; false when it could not be written (what was
    // set then stays pending for the next save).
    virtual bool Save() = 0;
    // Why the last save could not be written; empty when it was.
    virtual std::string FailureReason() { return {}; }
};

} // namespace Tamsol::Storage
