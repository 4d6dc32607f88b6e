#pragma once

#include "framework/kernel/pools/IObjectPool.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

namespace Vantrel {

// A pool of element handles (pointers or engine object references): released elements wait on a stack,
// most recently released first, and are handed out again before new ones are created. A handle that
// reads as null (a destroyed engine object) is dropped instead of being reused.
template <class T>
requires std::equality_comparable<T> && std::default_initializable<T>
class BaseObjectPool : public IObjectPool<T> {
public:
    std::int32_t Count() const final { return _count; }
    std::int32_t Active() const final { return _count - Inactive(); }
    std::int32_t Inactive() const final { return static_cast<std::int32_t>(_inactive.size()); }
    std::uint32_t MaximumInactiveElements() const final { return _maximumInactiveElements; }
    void SetMaximumInactiveElements(std::uint32_t value) final { _maximumInactiveElements = value; }

    T Get() final {
        T element{};
        for (;;) {
            if (_inactive.empty()) {
                element = CreateElement();
                ++_count;
                break;
            }
            element = _inactive.back();
            _inactive.pop_back();
            if (!IsNull(element)) break;
            --_count; // destroyed while it waited
        }
        objectsInUse.push_back(element);
        OnObjectTaken(element);
        return element;
    }

    void Release(T element) override {
        auto inUse = std::find(objectsInUse.begin(), objectsInUse.end(), element);
        if (inUse == objectsInUse.end()) return;
        objectsInUse.erase(inUse);
        bool full = _maximumInactiveElements != 0 &&
                    static_cast<std::uint32_t>(Inactive()) >= _maximumInactiveElements;
        if (full || IsNull(element)) {
            OnObjectReturned(element);
            DestroyElement(element);
            --_count;
            return;
        }
        _inactive.push_back(element);
        OnObjectReturned(element);
    }

    // Destroys the inactive elements, most recently released first. Elements in use stay in use and
    // counted, so they can still be released.
    void Clear() override {
        while (!_inactive.empty()) {
            T element = _inactive.back();
            _inactive.pop_back();
            DestroyElement(element);
            --_count;
        }
    }

    void Populate(std::uint32_t size) final {
        while (static_cast<std::uint32_t>(Inactive()) < size) {
            _inactive.push_back(CreateElement());
            ++_count;
        }
    }

protected:
    virtual T CreateElement() = 0;
    virtual void DestroyElement(T element) = 0;
    virtual void OnObjectTaken(T) {}
    virtual void OnObjectReturned(T) {}

    static bool IsNull(const T& element) {
        if constexpr (std::is_constructible_v<bool, const T&>) {
            return !static_cast<bool>(element);
        } else {
            return element == T{};
        }
    }

    std::vector<T> objectsInUse;

private:
    std::vector<T> _inactive;
    std::int32_t _count = 0;
    std::uint32_t _maximumInactiveElements = 0;
};

} // namespace Vantrel
