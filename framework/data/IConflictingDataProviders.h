#pragma once

#include <memory>

namespace Vantrel::Data {

class IDataProvider;

// The two providers of one profile's data conflict.
class IConflictingDataProviders {
public:
    virtual ~IConflictingDataProviders() = default;
    virtual std::shared_ptr<IDataProvider> CurrentDataProvider() const = 0;
    virtual std::shared_ptr<IDataProvider> AlternativeDataProvider() const = 0;
};

} // namespace Vantrel::Data
