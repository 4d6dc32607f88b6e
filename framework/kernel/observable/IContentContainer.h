#pragma once

#include <type_traits>

namespace Vantrel {

// Something whose value data binding reads and writes. One class may hold contents of several types
// (a label is read as text, as a whole number or as a decimal number): each type's value is answered
// by ReadContent, tagged with the type, so the overrides never collide.
template <class T> class IContentContainer {
public:
    virtual ~IContentContainer() = default;

    T Content() const { return ReadContent(std::type_identity<T>{}); }
    virtual void SetContent(T value) = 0;

protected:
    virtual T ReadContent(std::type_identity<T>) const = 0;
};

} // namespace Vantrel
