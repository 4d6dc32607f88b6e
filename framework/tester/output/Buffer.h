#pragma once
// A fixed-capacity ring of the last values added. Index 0 is the oldest value once the ring has
// wrapped, the first one added before that; before the first wrap, indexes from Count on read unfilled
// slots (default values) and negative indexes count back from the end of the slots. As a read-only
// list it refuses every change but the typed Add.
#include "framework/kernel/NotImplementedException.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <vector>

namespace Vantrel::TesterGUI::Output {

template <class T> class Buffer {
public:
    explicit Buffer(int size) : length(std::max(1, size)), buffer(static_cast<size_t>(length)) {}

    void Add(const T& value) {
        buffer[static_cast<size_t>(writeIndex)] = value;
        lastAddeValue = value;
        writeIndex = (writeIndex + 1) % length;
        ++totalSamples;
    }
    const T& operator[](int i) const { return buffer[static_cast<size_t>(Slot(i))]; }
    int Count() const { return std::min(totalSamples, length); }
    void Clear() {
        writeIndex = 0;
        totalSamples = 0;
    }

    // The read-only list surface.
    void Add(const std::any&) {
        throw NotImplementedException("Please use a typed Add (this overload takes an object and is not implemented)");
    }
    void SetAt(int, const T&) { throw NotImplementedException(""); }
    // The untyped indexed write does nothing.
    void SetAt(int, const std::any&) {}
    void Insert(int, const T&) { throw NotImplementedException(""); }
    bool Remove(const T&) { throw NotImplementedException(""); }
    void RemoveAt(int) { throw NotImplementedException(""); }
    bool Contains(const T&) const { throw NotImplementedException(""); }
    int IndexOf(const T&) const { throw NotImplementedException(""); }
    void CopyTo(T*, int) const { throw NotImplementedException(""); }
    bool IsReadOnly() const { return true; }
    bool IsFixedSize() const { return true; }
    bool IsSynchronized() const { return false; }
    // No synchronisation object.
    const void* SyncRoot() const { return nullptr; }

    // Enumeration visits the logical indexes 0 to capacity - 1.
    class Iterator {
    public:
        Iterator(const Buffer* b, int i) : _b(b), _i(i) {}
        const T& operator*() const { return (*_b)[_i]; }
        Iterator& operator++() { return ++_i, *this; }
        bool operator==(const Iterator& o) const { return _i == o._i; }

    private:
        const Buffer* _b;
        int _i;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, length); }

    const int length;
    T lastAddeValue{};

private:
    int Slot(int i) const {
        int slot = totalSamples > length ? (i + writeIndex) % length : i;
        while (slot < 0) slot += length;
        while (slot >= length) slot -= length;
        return slot;
    }
    std::vector<T> buffer;
    int writeIndex = 0;
    int totalSamples = 0;
};

} // namespace Vantrel::TesterGUI::Output
