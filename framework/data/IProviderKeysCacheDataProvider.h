#pragma once

#include "framework/data/IDictionaryProviderFormatter.h"

#include <memory>
#include <string>

namespace Vantrel::Data {

// What the stored key list needs of its provider: the identifiers and the store without any prefix.
class IProviderKeysCacheDataProvider {
public:
    virtual ~IProviderKeysCacheDataProvider() = default;
    virtual const std::string& KeysCacheDataIdentifier() const = 0;
    virtual const std::string& KeysCacheProfileIdentifier() const = 0;
    virtual std::string KeysCacheGetString(const std::string& key) = 0;
    virtual void KeysCacheSetString(const std::string& key, const std::string& value) = 0;
    virtual void KeysCacheDeleteKey(const std::string& key) = 0;
};

} // namespace Vantrel::Data
