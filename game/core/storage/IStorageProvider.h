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
    // Writes everything set or deleted so far to disk.
    virtual void Save() = 0;
};

} // namespace Tamsol::Storage
