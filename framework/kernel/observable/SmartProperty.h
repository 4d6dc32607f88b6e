#pragma once

#include "engine/core/Event.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/observable/IContentUpdateNotifier.h"
#include "framework/kernel/observable/IReadonlySmartProperty.h"
#include "framework/kernel/observable/ISmartProperty.h"

#include <any>
#include <atomic>
#include <concepts>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Vantrel {

// An observable value that announces real changes: writing a value equal to the stored one raises
// nothing; otherwise ValueChanged(new), ValueChangedFrom(new, previous) and the untyped
// ObjectValueChanged(property) are raised in that order, each with the value stored when it is raised.
template <class T>
requires std::equality_comparable<T> && std::copy_constructible<T>
class SmartProperty : public IContentUpdateNotifier<T>,
                      public IReadonlySmartProperty<T>,
                      public ISmartProperty<>,
                      public ISmartProperty<T> {
public:
    SmartProperty() : _value() {}
    explicit SmartProperty(T value) : _value(std::move(value)) {}
    ~SmartProperty() override { delete _events.load(std::memory_order_acquire); }

    // A property is an identity that handlers are attached to; it is shared, never copied.
    SmartProperty(const SmartProperty&) = delete;
    SmartProperty& operator=(const SmartProperty&) = delete;

    // The value's text; "null" for a null value.
    virtual std::string ToString() const {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(_value));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Engine::Format("{0}", _value);
        } else if constexpr (requires(const T& v) { v == nullptr; }) {
            if (_value == nullptr) return "null";
            return TextOf(_value);
        } else {
            return TextOf(_value);
        }
    }

    const T& Value() const override { return _value; }
    void SetValue(const T& value) override {
        if (_value == value) return;
        T previous = std::exchange(_value, value);
        RaiseChanged(previous);
    }
    operator const T&() const { return _value; }

    Engine::Event<const T&>& ValueChanged() override { return GetEvents().valueChanged; }
    Engine::Event<const T&, const T&>& ValueChangedFrom() override { return GetEvents().valueChangedFrom; }

    std::any ObjectValue() const override { return _value; }
    void SetObjectValue(const std::any& value) override {
        // The pointer form, checked here: GCC 12 at -O3 (its constant-propagation clones) miscompiles a
        // throwing any_cast<const T&> passed straight into the virtual write, and the test of a refused
        // write never ended.
        const T* typed = std::any_cast<T>(&value);
        if (typed == nullptr) throw std::bad_any_cast();
        SetValue(*typed);
    }
    Engine::Event<ISmartProperty<>&>& ObjectValueChanged() override { return GetEvents().objectValueChanged; }

    // The value as an untyped object.
    std::any ContentObject() const { return _value; }

    // Stores a value without raising anything; true when it differed. Batches of changes (the property
    // tree's merges) store every value first and announce them afterwards with SendUpdateEvent.
    bool Update(const T& value) {
        if (_value == value) return false;
        _value = value;
        return true;
    }
    // Announces the value now stored as a change from previousValue.
    void SendUpdateEvent(const T& previousValue) {
        T previous = previousValue;
        RaiseChanged(previous);
    }

protected:
    // Runs first on every change, before any event.
    virtual void ValueChange() {}

private:
    static std::string TextOf(const T& value) {
        if constexpr (requires(std::ostream & out, const T& v) { out << v; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            return typeid(T).name();
        }
    }

    struct Events {
        Engine::Event<const T&> valueChanged;
        Engine::Event<const T&, const T&> valueChangedFrom;
        Engine::Event<ISmartProperty<>&> objectValueChanged;
    };

    // The events are made when first asked for: most properties (the leaves of configuration trees) are
    // never observed, and three events would take most of their memory. Safe from any thread.
    Events& GetEvents() {
        Events* events = _events.load(std::memory_order_acquire);
        if (events) return *events;
        auto made = std::make_unique<Events>();
        if (_events.compare_exchange_strong(events, made.get(), std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            return *made.release();
        return *events; // another thread made them first
    }

    void RaiseChanged(const T& previous) {
        ValueChange();
        Events* events = _events.load(std::memory_order_acquire);
        if (!events) return; // nobody ever subscribed
        // A handler may write the property again; later events then pass the value stored by then. Each
        // event gets its own copy, so every handler of one event sees the same value.
        if (!events->valueChanged.IsEmpty()) {
            T current = _value;
            events->valueChanged(current);
        }
        if (!events->valueChangedFrom.IsEmpty()) {
            T current = _value;
            events->valueChangedFrom(current, previous);
        }
        events->objectValueChanged(*this);
    }

    T _value;
    std::atomic<Events*> _events{nullptr};
};

} // namespace Vantrel
