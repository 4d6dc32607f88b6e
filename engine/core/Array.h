#pragma once
// A fixed-shape array as the managed runtime has them: one dimension (T[]) or several (T[,] ...),
// each of a length chosen when the array is made. Elements sit in row-major order: the last index
// varies fastest. Reflection names it after its element ("Game.Car[]", "System.Int32[,]"), unlike
// std::vector, which stands for a growable list.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T, std::size_t R = 1> class Array {
    static_assert(R >= 1, "An array has at least one dimension");

public:
    using value_type = T;
    using Lengths = std::array<std::size_t, R>;

    Array() = default;
    // Every element default-constructed (zero for numbers).
    explicit Array(const Lengths& lengths) { Reshape(lengths); }
    template <class... L>
    requires(sizeof...(L) == R && (std::is_integral_v<L> && ...)) explicit Array(L... lengths)
        : Array(Lengths{static_cast<std::size_t>(lengths)...}) {}
    // A one-dimensional array of the given items.
    Array(std::initializer_list<T> items) requires(R == 1) {
        Reshape(Lengths{items.size()});
        std::copy(items.begin(), items.end(), _items.get());
    }

    Array(const Array& other) requires std::is_copy_constructible_v<T> { *this = other; }
    Array& operator=(const Array& other) requires std::is_copy_assignable_v<T> {
        if (this == &other) return *this;
        Reshape(other._lengths);
        std::copy(other.begin(), other.end(), _items.get());
        return *this;
    }
    Array(Array&& other) noexcept
        : _lengths(std::exchange(other._lengths, Lengths{})), _count(std::exchange(other._count, 0)),
          _items(std::move(other._items)) {}
    Array& operator=(Array&& other) noexcept {
        _lengths = std::exchange(other._lengths, Lengths{});
        _count = std::exchange(other._count, 0);
        _items = std::move(other._items);
        return *this;
    }

    static constexpr std::size_t Rank() { return R; }
    // Number of elements over all dimensions.
    std::size_t Length() const { return _count; }
    std::size_t GetLength(std::size_t dimension) const { return _lengths.at(dimension); }
    const Lengths& GetLengths() const { return _lengths; }

    // Drops every element and makes the array of the given shape, elements default-constructed.
    void Reshape(const Lengths& lengths) {
        std::size_t count = 1;
        for (std::size_t length : lengths)
            count *= length;
        _items = count > 0 ? std::make_unique<T[]>(count) : nullptr;
        _lengths = lengths;
        _count = count;
    }

    // An element by its row-major position.
    T& operator[](std::size_t index) { return _items[index]; }
    const T& operator[](std::size_t index) const { return _items[index]; }

    // An element by one index per dimension; throws std::out_of_range outside the shape.
    template <class... I>
    requires(sizeof...(I) == R) T& At(I... indices) {
        return _items[Offset({static_cast<std::size_t>(indices)...})];
    }
    template <class... I>
    requires(sizeof...(I) == R) const T& At(I... indices) const {
        return _items[Offset({static_cast<std::size_t>(indices)...})];
    }

    T* begin() { return _items.get(); }
    T* end() { return _items.get() + _count; }
    const T* begin() const { return _items.get(); }
    const T* end() const { return _items.get() + _count; }

    friend bool operator==(const Array& a, const Array& b) {
        return a._lengths == b._lengths && std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::size_t Offset(const Lengths& indices) const {
        std::size_t offset = 0;
        for (std::size_t d = 0; d < R; ++d) {
            if (indices[d] >= _lengths[d])
                throw std::out_of_range("Index was outside the bounds of the array.");
            offset = offset * _lengths[d] + indices[d];
        }
        return offset;
    }

    Lengths _lengths{};
    std::size_t _count = 0;
    std::unique_ptr<T[]> _items;
};

} // namespace Engine
