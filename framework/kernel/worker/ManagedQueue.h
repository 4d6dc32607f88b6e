#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <utility>

namespace Vantrel {

// A queue over a doubly linked list that also removes from the middle. Equality is the element
// type's own (pointer identity for shared tasks).
template <class T> class ManagedQueue {
public:
    std::list<T>& List() { return _list; }
    const std::list<T>& List() const { return _list; }

    void Enqueue(T item) { _list.push_back(std::move(item)); }
    // The head; the queue must not be empty.
    T Dequeue() {
        T head = std::move(_list.front());
        _list.pop_front();
        return head;
    }
    const T& Peek() const { return _list.front(); }
    bool Remove(const T& item) {
        for (auto it = _list.begin(); it != _list.end(); ++it) {
            if (*it == item) {
                _list.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllMatching(const std::function<bool(const T&)>& predicate) {
        for (auto it = _list.begin(); it != _list.end();)
            it = predicate(*it) ? _list.erase(it) : std::next(it);
    }
    bool Contains(const T& item) const {
        for (const T& element : _list)
            if (element == item) return true;
        return false;
    }
    void Clear() { _list.clear(); }
    std::size_t Count() const { return _list.size(); }

    auto begin() { return _list.begin(); }
    auto end() { return _list.end(); }
    auto begin() const { return _list.begin(); }
    auto end() const { return _list.end(); }

private:
    std::list<T> _list;
};

} // namespace Vantrel
