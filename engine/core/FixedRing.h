#pragma once
// A ring of at most N values kept in place (no heap use): pushing onto a full ring drops the oldest.
// For histories kept every physics step (recent slip angles, positions for rewinding).
//
//   FixedRing<float, 10> recentSlip;
//   recentSlip.Push(angle);
//   float newest = recentSlip.Back(), oldest = recentSlip.Front(), second = recentSlip[1];
#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Engine {

template <class T, std::size_t N> class FixedRing {
    static_assert(N > 0, "A ring holds at least one value");

public:
    static constexpr std::size_t Capacity() { return N; }
    std::size_t Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    bool Full() const { return _count == N; }

    // Adds the newest value; on a full ring the oldest goes.
    void Push(const T& value) { Emplace(value); }
    void Push(T&& value) { Emplace(std::move(value)); }
    template <class... Args> T& Emplace(Args&&... args) {
        T& slot = _items[(_start + _count) % N];
        slot = T(std::forward<Args>(args)...);
        if (_count < N)
            ++_count;
        else
            _start = (_start + 1) % N;
        return slot;
    }
    // Removes the oldest or the newest value; nothing happens on an empty ring.
    void PopFront() {
        if (_count == 0) return;
        _items[_start] = T();
        _start = (_start + 1) % N;
        --_count;
    }
    void PopBack() {
        if (_count == 0) return;
        _items[(_start + _count - 1) % N] = T();
        --_count;
    }
    void Clear() {
        while (_count > 0)
            PopBack();
        _start = 0;
    }

    // By age: 0 is the oldest, Count() - 1 the newest. At() throws std::out_of_range past the count.
    T& operator[](std::size_t index) { return _items[(_start + index) % N]; }
    const T& operator[](std::size_t index) const { return _items[(_start + index) % N]; }
    T& At(std::size_t index) {
        Check(index);
        return (*this)[index];
    }
    const T& At(std::size_t index) const {
        Check(index);
        return (*this)[index];
    }
    T& Front() { return At(0); }
    const T& Front() const { return At(0); }
    T& Back() { return At(_count - 1); }
    const T& Back() const { return At(_count - 1); }

    // Oldest to newest.
    template <class Ring, class Value> class Iterator {
    public:
        Iterator(Ring* ring, std::size_t index) : _ring(ring), _index(index) {}
        Value& operator*() const { return (*_ring)[_index]; }
        Value* operator->() const { return &(*_ring)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        Ring* _ring;
        std::size_t _index;
    };
    auto begin() { return Iterator<FixedRing, T>(this, 0); }
    auto end() { return Iterator<FixedRing, T>(this, _count); }
    auto begin() const { return Iterator<const FixedRing, const T>(this, 0); }
    auto end() const { return Iterator<const FixedRing, const T>(this, _count); }

private:
    void Check(std::size_t index) const {
        if (index >= _count) throw std::out_of_range("FixedRing index past its count");
    }

    std::array<T, N> _items{};
    std::size_t _start = 0;
    std::size_t _count = 0;
};

} // namespace Engine
