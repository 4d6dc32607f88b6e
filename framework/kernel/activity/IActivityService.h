#pragma once

#include "framework/kernel/services/IAsyncCoreService.h"

#include <concepts>
#include <functional>
#include <utility>

namespace Vantrel {

// The activity service: a blocking busy indicator, up while any caller that entered it has not yet
// exited. An enter callback receives true when the activity is up, an exit callback true when it
// went down. withTransition chooses the animated show or hide.
class IActivityService : public virtual IAsyncCoreService {
public:
    using Callback = std::function<void(bool)>;

    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, Callback callback) = 0;
    virtual void Exit(bool withTransition, Callback callback) = 0;

    template <std::same_as<bool> B> void Enter(B withTransition) { Enter(withTransition, Callback()); }
    void Enter(Callback callback) { Enter(true, std::move(callback)); }
    void Enter() { Enter(true, Callback()); }
    template <std::same_as<bool> B> void Exit(B withTransition) { Exit(withTransition, Callback()); }
    void Exit(Callback callback) { Exit(true, std::move(callback)); }
    void Exit() { Exit(true, Callback()); }
};

// Older name of the contract.
class IActivityModule : public virtual IActivityService {};

} // namespace Vantrel
