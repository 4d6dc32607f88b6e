#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

template <class Signature> class Delegate;

namespace Detail {

template <class M> struct MemberClass;
template <class R, class C> struct MemberClass<R C::*> { using Type = C; };

inline std::size_t HashCombine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

} // namespace Detail

// A callable with identity, so that handlers can be removed by value and callbacks can key maps.
//
// Identity:
// - bound to an object and a member function, it equals any delegate bound to the same object (seen
//   through the member's class) and the same member function;
// - made from a function pointer (free or static member function), it equals any delegate made from the
//   same function;
// - made from any other callable (lambda, functor, std::function), it equals only its own copies. The
//   callable is held once and shared by the copies, like a closure of a managed runtime: state a mutable
//   lambda changes is seen by every copy.
//
// An empty delegate (default, nullptr, null object, null function, empty std::function) tests false;
// calling it does nothing and returns R{}.
//
// Binding a member function or a function pointer never allocates; wrapping another callable allocates
// once, when the delegate is made. Copies never allocate.
template <class R, class... Args> class Delegate<R(Args...)> {
public:
    using ResultType = R;

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}

    // Bound to an object and one of its member functions (or a member of one of its bases).
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> &&
        std::is_base_of_v<typename Detail::MemberClass<M>::Type, std::remove_cv_t<T>> &&
        std::is_invocable_r_v<R, M, T*, Args...>
        Delegate(T* object, M member)
    noexcept {
        static_assert(sizeof(M) <= kTargetSize, "member function pointer does not fit the delegate");
        using Class = typename Detail::MemberClass<M>::Type;
        using Pointer = std::conditional_t<std::is_const_v<T>, const Class*, Class*>;
        if (object == nullptr || member == nullptr) return;
        Pointer self = object;
        _kind = Kind::Member;
        _type = &typeid(M);
        _object = static_cast<const void*>(self);
        std::memcpy(_target, &member, sizeof(M));
        _invoke = &InvokeMember<Pointer, M>;
    }

    // Made from a function pointer, a lambda or any other callable.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& callable) {
        using Decayed = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Decayed> && std::is_function_v<std::remove_pointer_t<Decayed>>) {
            Decayed function = callable;
            if (function == nullptr) return;
            _kind = Kind::Function;
            _type = &typeid(Decayed);
            std::memcpy(_target, &function, sizeof(Decayed));
            _invoke = &InvokeFunction<Decayed>;
        } else {
            if constexpr (requires(const Decayed& c) { c.operator bool(); }) {
                if (!callable.operator bool()) return;
            }
            auto closure = std::make_shared<Decayed>(std::forward<F>(callable));
            _kind = Kind::Callable;
            _type = &typeid(Decayed);
            _object = closure.get();
            _closure = std::move(closure);
            _invoke = &InvokeCallable<Decayed>;
        }
    }

    Delegate(const Delegate&) noexcept = default;
    Delegate& operator=(const Delegate&) noexcept = default;

    // A moved-from delegate is empty.
    Delegate(Delegate&& other) noexcept
        : _invoke(other._invoke), _kind(other._kind), _type(other._type), _object(other._object),
          _closure(std::move(other._closure)) {
        std::memcpy(_target, other._target, kTargetSize);
        other.Reset();
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            _invoke = other._invoke;
            _kind = other._kind;
            _type = other._type;
            _object = other._object;
            std::memcpy(_target, other._target, kTargetSize);
            _closure = std::move(other._closure);
            other.Reset();
        }
        return *this;
    }

    // Same as the member-function constructor, for call sites that read better with a name.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static Delegate Bind(T* object, M member) noexcept { return Delegate(object, member); }

    explicit operator bool() const noexcept { return _invoke != nullptr; }

    // Calls the target; an empty delegate does nothing and returns R{}.
    R operator()(Args... args) const {
        if (_invoke == nullptr) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return _invoke(*this, std::forward<Args>(args)...);
    }

    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    // The object a member delegate is bound to (seen through the member's class); null otherwise.
    const void* Target() const noexcept { return _kind == Kind::Member ? _object : nullptr; }

    void Reset() noexcept {
        _invoke = nullptr;
        _kind = Kind::Empty;
        _type = nullptr;
        _object = nullptr;
        std::memset(_target, 0, kTargetSize);
        _closure.reset();
    }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a._kind != b._kind) return false;
        switch (a._kind) {
        case Kind::Empty:
            return true;
        case Kind::Callable:
            return a._object == b._object;
        case Kind::Member:
        case Kind::Function:
            return a._object == b._object && *a._type == *b._type &&
                   std::memcmp(a._target, b._target, kTargetSize) == 0;
        }
        return false;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a; }

    std::size_t Hash() const noexcept {
        std::size_t seed = static_cast<std::size_t>(_kind);
        seed = Detail::HashCombine(seed, std::hash<const void*>{}(_object));
        if (_kind == Kind::Member || _kind == Kind::Function) {
            seed = Detail::HashCombine(seed, _type->hash_code());
            for (std::size_t i = 0; i < kTargetSize; i += sizeof(std::uint64_t)) {
                std::uint64_t word = 0;
                std::memcpy(&word, _target + i, sizeof word);
                seed = Detail::HashCombine(seed, std::hash<std::uint64_t>{}(word));
            }
        }
        return seed;
    }

private:
    enum class Kind : std::uint8_t { Empty, Member, Function, Callable };
    using Invoker = R (*)(const Delegate&, Args&&...);

    // Room for a member function pointer (two words on the Itanium ABI) or a function pointer.
    static constexpr std::size_t kTargetSize = 2 * sizeof(void*);

    template <class Pointer, class M> static R InvokeMember(const Delegate& self, Args&&... args) {
        M member;
        std::memcpy(&member, self._target, sizeof(M));
        using Class = std::remove_const_t<std::remove_pointer_t<Pointer>>;
        Pointer object = const_cast<Class*>(static_cast<const Class*>(self._object));
        if constexpr (std::is_void_v<R>) {
            std::invoke(member, object, std::forward<Args>(args)...);
        } else {
            return std::invoke(member, object, std::forward<Args>(args)...);
        }
    }

    template <class F> static R InvokeFunction(const Delegate& self, Args&&... args) {
        F function;
        std::memcpy(&function, self._target, sizeof(F));
        if constexpr (std::is_void_v<R>) {
            std::invoke(function, std::forward<Args>(args)...);
        } else {
            return std::invoke(function, std::forward<Args>(args)...);
        }
    }

    template <class F> static R InvokeCallable(const Delegate& self, Args&&... args) {
        F& callable = *static_cast<F*>(self._closure.get());
        if constexpr (std::is_void_v<R>) {
            std::invoke(callable, std::forward<Args>(args)...);
        } else {
            return std::invoke(callable, std::forward<Args>(args)...);
        }
    }

    Invoker _invoke = nullptr;
    Kind _kind = Kind::Empty;
    const std::type_info* _type = nullptr;
    const void* _object = nullptr;
    alignas(void*) unsigned char _target[kTargetSize] = {};
    std::shared_ptr<void> _closure;
};

} // namespace Engine

template <class R, class... Args> struct std::hash<Engine::Delegate<R(Args...)>> {
    std::size_t operator()(const Engine::Delegate<R(Args...)>& delegate) const noexcept {
        return delegate.Hash();
    }
};
