#pragma once
// A reference to a game object or component that reads as empty once its target is
// destroyed. Copyable and comparable; a Handle<Derived> converts to a Handle<Base>.
// Keep handles, not raw pointers, across frames.
#include <compare>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace Engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live object (T must be, or derive from, a game object or component).
    Handle(T* target) : _target(target) {
        if (target) _token = static_cast<const Object*>(target)->Token();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _token(other._token), _target(other._target) {}

    T* Get() const { return (_token && _token->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when the handle once pointed somewhere (even if the target is gone now).
    bool WasSet() const { return _token != nullptr; }
    void Reset() {
        _token.reset();
        _target = nullptr;
    }

    // Two handles are equal when they name the same target; all empty handles are equal,
    // like null references, so a destroyed target compares equal to nullptr.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // Cast to a more derived type; empty when the target is not one.
    template <class U>
    Handle<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Handle<U>(cast) : Handle<U>();
    }

private:
    template <class U>
    friend class Handle;

    std::shared_ptr<const LifeToken> _token;
    T* _target = nullptr;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace Engine

