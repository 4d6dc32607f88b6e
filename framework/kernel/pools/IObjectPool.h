#pragma once

#include <cstdint>

namespace Vantrel {

// Recycles elements instead of creating and destroying them.
template <class T> class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    // Elements created and not destroyed.
    virtual std::int32_t Count() const = 0;
    virtual std::int32_t Active() const = 0;
    virtual std::int32_t Inactive() const = 0;
    // 0: no limit on the released elements kept for reuse.
    virtual std::uint32_t MaximumInactiveElements() const = 0;
    virtual void SetMaximumInactiveElements(std::uint32_t value) = 0;
    virtual T Get() = 0;
    virtual void Release(T element) = 0;
    virtual void Clear() = 0;
    // Creates elements until size of them are inactive.
    virtual void Populate(std::uint32_t size) = 0;
};

} // namespace Vantrel
