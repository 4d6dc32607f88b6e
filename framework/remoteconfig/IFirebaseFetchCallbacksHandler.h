#pragma once

#include <string>

namespace Vantrel::Firebase {

// What a platform listener reports to the remote-configuration bridge, on the main thread.
template <class TFetchData> class IFirebaseFetchCallbacksHandler {
public:
    virtual ~IFirebaseFetchCallbacksHandler() = default;
    virtual void OnInitializeSucceeded() = 0;
    virtual void OnFetchSucceeded(const TFetchData& fetchData) = 0;
    virtual void OnFetchFailed(const std::string& error) = 0;
    virtual void OnValuesUpdated(const TFetchData& fetchData) = 0;
};

} // namespace Vantrel::Firebase
