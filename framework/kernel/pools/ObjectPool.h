#pragma once

#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/pools/BaseObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantrel {

// A pool of plain objects of type T. The pool owns every element it created; Get hands out a pointer
// that stays valid until the element is destroyed (released into a full pool, cleared) or the pool dies.
template <class T> class ObjectPool : public BaseObjectPool<T*> {
public:
    using Creator = std::function<std::unique_ptr<T>()>;
    using Action = std::function<void(T&)>;

    // A null creator creates T with its constructor without arguments.
    ObjectPool(Creator creator, Action destructor)
        : _elementCreator(std::move(creator)), _elementDestructor(std::move(destructor)) {}
    ObjectPool(Creator creator, Action destructor, Action resetter)
        : _elementCreator(std::move(creator)), _elementDestructor(std::move(destructor)),
          _elementResetter(std::move(resetter)) {}
    ObjectPool(Creator creator, Action destructor, std::uint32_t initialSize)
        : ObjectPool(std::move(creator), std::move(destructor)) {
        this->Populate(initialSize);
    }
    ObjectPool(Creator creator, Action destructor, Action resetter, std::uint32_t initialSize)
        : ObjectPool(std::move(creator), std::move(destructor), std::move(resetter)) {
        this->Populate(initialSize);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

protected:
    ObjectPool() = default;

    T* CreateElement() override {
        std::unique_ptr<T> element;
        if (_elementCreator) {
            element = _elementCreator();
        } else if constexpr (std::is_default_constructible_v<T>) {
            element = std::make_unique<T>();
        } else {
            throw InvalidOperationException(
                "ObjectPool needs an element creator for a type without a default constructor.");
        }
        T* pointer = element.get();
        if (element) _owned.push_back(std::move(element));
        return pointer;
    }

    void DestroyElement(T* element) override {
        if (element == nullptr) return;
        if (_elementDestructor) _elementDestructor(*element);
        auto owned =
            std::find_if(_owned.begin(), _owned.end(), [&](const auto& e) { return e.get() == element; });
        if (owned != _owned.end()) {
            std::swap(*owned, _owned.back());
            _owned.pop_back();
        }
    }

    void OnObjectReturned(T* element) override {
        if (_elementResetter && element != nullptr) _elementResetter(*element);
    }

private:
    Creator _elementCreator;
    Action _elementDestructor;
    Action _elementResetter;
    std::vector<std::unique_ptr<T>> _owned;
};

} // namespace Vantrel
