#pragma once

#include "game/core/pools/ObjectPool.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Game {

namespace Detail {
// One pool per collection type for the whole process; a released collection is emptied, keeping
// its capacity, so every collection taken from a pool is empty.
template <class Collection> ObjectPool<Collection>& CollectionPool() {
    static ObjectPool<Collection> pool({}, [](Collection& collection) { collection.clear(); });
    return pool;
}
} // namespace Detail

// Temporary lists for per-frame work, reused instead of allocated. Main thread only.
template <class T> class ListPool {
public:
    static std::vector<T>* Get() { return Detail::CollectionPool<std::vector<T>>().Get(); }
    static void Release(std::vector<T>* toRelease) {
        Detail::CollectionPool<std::vector<T>>().Release(toRelease);
    }
};

template <class T> class HashSetPool {
public:
    static std::unordered_set<T>* Get() { return Detail::CollectionPool<std::unordered_set<T>>().Get(); }
    static void Release(std::unordered_set<T>* toRelease) {
        Detail::CollectionPool<std::unordered_set<T>>().Release(toRelease);
    }
};

template <class TKey, class TValue> class DictionaryPool {
public:
    static std::unordered_map<TKey, TValue>* Get() {
        return Detail::CollectionPool<std::unordered_map<TKey, TValue>>().Get();
    }
    static void Release(std::unordered_map<TKey, TValue>* toRelease) {
        Detail::CollectionPool<std::unordered_map<TKey, TValue>>().Release(toRelease);
    }
};

} // namespace Game
