#pragma once

#include <memory>

namespace Vantrel::Data {

class DataContainer;

// The two containers of one profile's data conflict.
struct ConflictingDataContainers {
    std::shared_ptr<DataContainer> CurrentDataContainer;
    std::shared_ptr<DataContainer> AlternativeDataContainer;
};

} // namespace Vantrel::Data
