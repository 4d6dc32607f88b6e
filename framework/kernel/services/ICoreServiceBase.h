#pragma once

namespace Vantrel {

// What every framework service offers the initializer: a flag and the two entry points. The entry
// points are the public face; a service writes its own start and stop as the protected overloads of
// its base (CoreService, AsyncCoreService), which guard against starting twice or stopping a service
// that never started.
//
// Contracts derive from this class virtually, so a service implementing its identifying contract and
// a base (`class DataService : public CoreService, public IDataService`) holds one flag, not two.
class ICoreServiceBase {
public:
    virtual ~ICoreServiceBase() = default;

    virtual bool IsInitialized() const = 0;
    void Initialize() { InitializeService(); }
    void Deinitialize() { DeinitializeService(); }

protected:
    ICoreServiceBase() = default;
    ICoreServiceBase(const ICoreServiceBase&) = default;
    ICoreServiceBase& operator=(const ICoreServiceBase&) = default;

    // Implemented by the two bases only.
    virtual void InitializeService() = 0;
    virtual void DeinitializeService() = 0;
};

} // namespace Vantrel
