#pragma once

namespace Vantrel::Data {

// Marker of the retired tree type; the operations that still name it are not supported.
class Container {
public:
    virtual ~Container() = default;
};

} // namespace Vantrel::Data
