#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Game {

// An unbounded pool of reusable objects: released elements wait on a stack (last released, first
// taken) and are handed out again before new ones are made. The pool owns every element it makes and
// never destroys or trims them while it lives.
template <class T>
requires std::default_initializable<T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : _actionOnGet(std::move(actionOnGet)), _actionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int countAll() const { return static_cast<int>(_all.size()); }
    int countInactive() const { return static_cast<int>(_stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

    T* Get() {
        T* element;
        if (_stack.empty()) {
            _all.push_back(std::make_unique<T>());
            element = _all.back().get();
        } else {
            element = _stack.back();
            _stack.pop_back();
        }
        if (_actionOnGet) _actionOnGet(*element);
        return element;
    }

    // A second release of an element already in the pool, and null, are ignored.
    void Release(T* element) {
        if (element == nullptr) return;
        if (std::find(_stack.begin(), _stack.end(), element) != _stack.end()) return;
        if (_actionOnRelease) _actionOnRelease(*element);
        _stack.push_back(element);
    }

private:
    std::vector<std::unique_ptr<T>> _all;
    std::vector<T*> _stack;
    Action _actionOnGet;
    Action _actionOnRelease;
};

} // namespace Game
