#pragma once
// A call a lower game layer makes into a higher one. The lower part declares the hook (a static member,
// `static inline constinit Hook<void(int)> ShowSeconds;`) and calls it; the higher part fills it when the program
// starts (a static filler in its own .cpp) and tests may put their own in and restore the one they saved.
// An empty hook does nothing and returns a value-initialized result.
//
// A hook is constant-initialized, so a filler that runs during static initialization is never
// overwritten by the hook's own initialization, whichever translation unit comes first.
#include <functional>
#include <type_traits>
#include <utility>

namespace Game {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    constexpr Hook() noexcept = default;
    Hook(const Hook& other) : _function(other._function ? new Function(*other._function) : nullptr) {}
    Hook& operator=(const Hook& other) {
        if (this != &other) Assign(other.Get());
        return *this;
    }
    template <class F, class = std::enable_if_t<std::is_constructible_v<Function, F&&> &&
                                                !std::is_same_v<std::decay_t<F>, Hook>>>
    Hook& operator=(F&& function) {
        Assign(Function(std::forward<F>(function)));
        return *this;
    }
    // A hook destroyed at exit is empty from then on, so a late call from another static's destructor does
    // nothing.
    ~Hook() { delete std::exchange(_function, nullptr); }

    explicit operator bool() const { return _function != nullptr; }

    R operator()(Args... args) const {
        if (!_function) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return (*_function)(std::forward<Args>(args)...);
    }

    // The function filled in; an empty one when none is.
    Function Get() const { return _function ? *_function : Function(); }

private:
    void Assign(Function function) {
        if (!function) {
            delete std::exchange(_function, nullptr);
        } else if (_function) {
            *_function = std::move(function);
        } else {
            _function = new Function(std::move(function));
        }
    }

    // Held apart, so that an empty hook is a constant (a null pointer) and never needs initializing.
    Function* _function = nullptr;
};

} // namespace Game
