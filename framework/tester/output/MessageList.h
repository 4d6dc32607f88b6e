#pragma once
// The console's captured lines: a list with a cap that, once it holds more than capacity + chunk
// items, drops the oldest chunk at once (a capacity below 1 means no cap).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI::Output {

// The engine's log types: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
struct ConsoleMessage {
    std::string message;
    int type = 3;
    int sequenceNumber = 0;
};

template <class T> class LimitedList {
public:
    LimitedList(int capacity, int removeOverlap) : capacity(capacity), removeOverlap(removeOverlap) {
        if (capacity > 0) list.reserve(static_cast<size_t>(capacity + std::max(1, removeOverlap)) + 1);
    }
    virtual ~LimitedList() = default;

    void Add(T item) {
        list.push_back(std::move(item));
        // A chunk below 1 counts as 1, so the cap always holds.
        const int chunk = std::max(1, removeOverlap);
        if (capacity >= 1 && static_cast<int>(list.size()) > capacity + chunk)
            list.erase(list.begin(), list.begin() + chunk);
    }
    int Count() const { return static_cast<int>(list.size()); }
    const T& operator[](int i) const { return list[static_cast<size_t>(i)]; }
    void RemoveRange(int index, int count) {
        list.erase(list.begin() + index, list.begin() + index + count);
    }
    void Clear() { list.clear(); }

    // Empties the list and gives it a new cap (its storage is kept, so holders of the list stay valid).
    void Reset(int newCapacity, int newRemoveOverlap) {
        list.clear();
        capacity = newCapacity;
        removeOverlap = newRemoveOverlap;
    }

    int capacity;
    int removeOverlap;
    std::vector<T> list;
};

class MessageList final : public LimitedList<ConsoleMessage> {
public:
    MessageList(int capacity, int removeOverlap) : LimitedList(capacity, removeOverlap) {}
    // A file's lines: unlimited, each a Log message numbered from 1.
    explicit MessageList(const std::vector<std::string>& lines) : LimitedList(0, 0) {
        list.reserve(lines.size());
        int n = 0;
        for (const std::string& line : lines) list.push_back({line, 3, ++n});
    }
};

} // namespace Vantrel::TesterGUI::Output
