#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "framework/kernel/Exception.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Vantrel {

// The elements of a sequence whose key differs from the keys of all elements before them, produced
// while it is walked; each walk starts with no keys seen. It refers to the source, which must outlive it.
template <class Range, class KeySelector> class DistinctByView {
    using SourceIterator = std::ranges::iterator_t<const Range>;
    using Key =
        std::decay_t<std::invoke_result_t<const KeySelector&, std::ranges::range_reference_t<const Range>>>;

public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::ranges::range_value_t<const Range>;
        using difference_type = std::ptrdiff_t;
        using reference = std::ranges::range_reference_t<const Range>;
        using pointer = void;

        iterator() = default;
        // The end of the walk.
        explicit iterator(SourceIterator end) : _current(end), _end(end) {}
        iterator(SourceIterator current, SourceIterator end, const KeySelector* selector)
            : _current(current), _end(end), _selector(selector),
              _seen(std::make_shared<std::unordered_set<Key>>()) {
            SkipSeen();
        }
        decltype(auto) operator*() const { return *_current; }
        iterator& operator++() {
            ++_current;
            SkipSeen();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return _current == other._current; }

    private:
        void SkipSeen() {
            while (_current != _end && !_seen->insert(std::invoke(*_selector, *_current)).second)
                ++_current;
        }
        SourceIterator _current{};
        SourceIterator _end{};
        const KeySelector* _selector = nullptr;
        std::shared_ptr<std::unordered_set<Key>> _seen;
    };

    DistinctByView(const Range& source, KeySelector selector)
        : _source(&source), _selector(std::move(selector)) {}

    iterator begin() const {
        return iterator(std::ranges::begin(*_source), std::ranges::end(*_source), &_selector);
    }
    iterator end() const { return iterator(std::ranges::end(*_source)); }

private:
    const Range* _source;
    KeySelector _selector;
};

// Collection helpers shared across the framework and the game.
class ExtensionMethods {
public:
    // A sequence that produces item once.
    template <class T> static std::ranges::single_view<T> Yield(T item) {
        return std::ranges::single_view<T>(std::move(item));
    }

    // An element drawn with the engine's shared random numbers; the default value for an empty list.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> PickRandom(const List& list) {
        auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) return {};
        return std::ranges::begin(list)[Engine::Random::Range(0, count)];
    }
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> PickRandom(const List& list,
                                                       Engine::Random::Generator& randomizer) {
        auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) return {};
        return std::ranges::begin(list)[randomizer.Range(0, count)];
    }

    template <std::ranges::forward_range Range, class KeySelector>
    static DistinctByView<Range, KeySelector> DistinctBy(const Range& source, KeySelector keySelector) {
        return DistinctByView<Range, KeySelector>(source, std::move(keySelector));
    }

    // The last element; the default value for a null or empty list.
    template <class T> static T Last(const std::vector<T>* list) {
        if (list == nullptr || list->empty()) return T{};
        return list->back();
    }
    template <class T> static T Last(const std::vector<T>& list) { return Last(&list); }

    // Exchanges two elements; does nothing when an index is outside the list.
    template <class T> static void Swap(std::vector<T>& list, int indexA, int indexB) {
        auto count = static_cast<int>(list.size());
        if (indexA < 0 || indexB < 0 || indexA >= count || indexB >= count) return;
        using std::swap;
        swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }

    // Permutes in place (Fisher-Yates from the back) with the engine's shared random numbers.
    template <std::ranges::random_access_range Collection> static void Shuffle(Collection&& collection) {
        ShuffleWith(collection, [](int bound) { return Engine::Random::Range(0, bound); });
    }
    template <std::ranges::random_access_range Collection>
    static void Shuffle(Collection&& collection, Engine::Random::Generator& randomizer) {
        ShuffleWith(collection, [&randomizer](int bound) { return randomizer.Range(0, bound); });
    }

    // Every item of source and every item reachable through dependencies, each once, each after its
    // dependencies; without dependencies the order of source is kept. A cycle throws
    // Exception("Cyclic dependency found on item '...'") when throwOnCycle is set, otherwise it is cut
    // where it closes.
    template <std::ranges::input_range Range, class Dependencies>
    static std::vector<std::ranges::range_value_t<Range>>
    TopologicalSort(const Range& source, Dependencies dependencies, bool throwOnCycle) {
        using T = std::ranges::range_value_t<Range>;
        std::vector<T> sorted;
        std::unordered_set<T> visited;
        std::unordered_set<T> placed;
        for (const T& item : source)
            Visit(item, visited, placed, sorted, dependencies, throwOnCycle);
        return sorted;
    }

    // The nearest components of type T below the component's node: each child's own T, or else the
    // nearest ones below that child, in child order. The component's own node is not searched.
    template <class T> static std::vector<T*> GetFirstComponents(const Engine::Component& component) {
        std::vector<T*> result;
        CollectFirstComponents(component, result);
        return result;
    }

private:
    template <class Collection, class Draw> static void ShuffleWith(Collection& collection, Draw draw) {
        auto first = std::ranges::begin(collection);
        for (auto n = static_cast<int>(std::ranges::size(collection)); n >= 2; --n) {
            int k = draw(n);
            using std::swap;
            swap(first[k], first[n - 1]);
        }
    }

    template <class T, class Dependencies>
    static void Visit(const T& item, std::unordered_set<T>& visited, std::unordered_set<T>& placed,
                      std::vector<T>& sorted, Dependencies& dependencies, bool throwOnCycle) {
        if (visited.contains(item)) {
            // Reached again while its own visit is still running: the walk closed a cycle.
            if (throwOnCycle && !placed.contains(item)) {
                throw Exception("Cyclic dependency found on item '" + TextOf(item) + "'");
            }
            return;
        }
        visited.insert(item);
        for (const T& dependency : dependencies(item)) {
            Visit(dependency, visited, placed, sorted, dependencies, throwOnCycle);
        }
        placed.insert(item);
        sorted.push_back(item);
    }

    template <class T> static std::string TextOf(const T& item) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(item));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Engine::Format("{0}", item);
        } else if constexpr (requires {
                                 { item.ToString() } -> std::convertible_to<std::string>;
                             }) {
            return item.ToString();
        } else if constexpr (requires(std::ostream & out) { out << item; }) {
            std::ostringstream out;
            out << item;
            return out.str();
        } else {
            return typeid(T).name();
        }
    }

    template <class T>
    static void CollectFirstComponents(const Engine::Component& component, std::vector<T*>& result) {
        Engine::Transform* node = component.transform();
        if (node == nullptr) return;
        for (int i = 0; i < node->childCount(); ++i) {
            Engine::Transform* child = node->GetChild(i);
            if (child == nullptr) continue;
            if (T* found = child->gameObject()->template GetComponent<T>()) {
                result.push_back(found);
            } else {
                CollectFirstComponents(*child, result);
            }
        }
    }
};

} // namespace Vantrel
