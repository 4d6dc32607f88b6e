#pragma once

#include "engine/core/Routine.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Engine {

class Resources;

// The state of an asynchronous resource load, shared by every type of resource. A routine waits for it
// with `co_yield Wait::For(request)`.
class ResourceRequestBase : public AsyncOperation {
public:
    // True once the load has finished, whether or not it found the resource.
    bool isDone() const override { return _done.load(std::memory_order_acquire); }
    // 0 while loading, 1 when done.
    float progress() const override { return isDone() ? 1.0f : 0.0f; }

protected:
    std::shared_ptr<void> Result() const {
        std::lock_guard lock(_mutex);
        return _result;
    }

private:
    friend class Resources;
    void Complete(std::shared_ptr<void> result) {
        {
            std::lock_guard lock(_mutex);
            _result = std::move(result);
        }
        _done.store(true, std::memory_order_release);
    }

    std::atomic<bool> _done{false};
    mutable std::mutex _mutex;
    std::shared_ptr<void> _result;
};

// An asynchronous load of a resource of type T: poll isDone() (a routine can wait on it), then read
// asset(), which is null when the resource is missing or of another kind.
template <class T> class ResourceRequest final : public ResourceRequestBase {
public:
    std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(Result()); }
};

} // namespace Engine
