#pragma once

#include "engine/math/Color.h"

#include <utility>

namespace Vantrel::UI {

// Change-detecting setters for the controls' properties: each assigns and returns true only when the
// value really changes, so a property acts (refreshes, notifies) only then.
struct SetPropertyUtility {
    // Exact comparison of the four channels.
    static bool SetColor(::Engine::Color& currentValue, const ::Engine::Color& newValue) {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    template <class T> static bool SetStruct(T& currentValue, T newValue) {
        if (currentValue == newValue) return false;
        currentValue = std::move(newValue);
        return true;
    }

    // For references (pointers, handles, strings): two nulls are equal like two equal values.
    template <class T> static bool SetClass(T& currentValue, T newValue) {
        if (currentValue == newValue) return false;
        currentValue = std::move(newValue);
        return true;
    }
};

} // namespace Vantrel::UI
