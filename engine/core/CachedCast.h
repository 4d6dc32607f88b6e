#pragma once
// A dynamic_cast that remembers its answers. The C++ runtime's dynamic_cast walks the object's bases and,
// on this toolchain, compares type names as strings; in per-frame code (the canvas walk, component
// look-ups) that was a large share of a frame. For one most-derived type the answer never changes: the
// object either is a T, at a fixed distance from the pointer cast, or is not one. So each pair of types
// keeps a small table from the object's most-derived type to that distance, filled by the real
// dynamic_cast the first time a type is seen. The table has a fixed size (nothing is allocated) and one
// copy per thread (nothing is shared); types past its end fall back to dynamic_cast.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

namespace Detail {

struct CastTable {
    static constexpr int kSize = 32;
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    const std::type_info* types[kSize] = {};
    std::ptrdiff_t offsets[kSize] = {};
    int count = 0;
};

template <class To, class From> CastTable& CastTableFor() {
    thread_local CastTable table;
    return table;
}

} // namespace Detail

// dynamic_cast<T*>(object) for a polymorphic `From`; `T` may be const (it must be when `From` is).
template <class T, class From> T* CachedCast(From* object) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source type");
    static_assert(std::is_const_v<T> || !std::is_const_v<From>, "CachedCast cannot cast away const");
    using To = std::remove_cv_t<T>;
    using Source = std::remove_cv_t<From>;
    if (!object) return nullptr;
    const char* base = reinterpret_cast<const char*>(object);
    const std::type_info* type = &typeid(*object);
    Detail::CastTable& table = Detail::CastTableFor<To, Source>();
    std::ptrdiff_t offset = Detail::CastTable::kNotOne;
    int i = 0;
    for (; i < table.count; ++i)
        if (table.types[i] == type) break;
    if (i < table.count) {
        offset = table.offsets[i];
    } else {
        const To* cast = dynamic_cast<const To*>(static_cast<const Source*>(object));
        if (cast) offset = reinterpret_cast<const char*>(cast) - base;
        if (table.count < Detail::CastTable::kSize) {
            table.types[table.count] = type;
            table.offsets[table.count] = offset;
            ++table.count;
        }
    }
    if (offset == Detail::CastTable::kNotOne) return nullptr;
    return const_cast<T*>(reinterpret_cast<const To*>(base + offset));
}

} // namespace Engine
