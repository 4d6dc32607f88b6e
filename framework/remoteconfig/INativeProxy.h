#pragma once

#include "framework/remoteconfig/IFirebaseFetchCallbacksHandler.h"

#include <memory>

namespace Vantrel::Firebase {

// The platform listener of the remote-configuration bridge. It holds the bridge weakly: callbacks that
// arrive after the bridge is gone are dropped.
template <class TFetchData> class INativeProxy {
public:
    virtual ~INativeProxy() = default;
    virtual void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<TFetchData>> handler) = 0;
};

} // namespace Vantrel::Firebase
