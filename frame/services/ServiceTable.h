#pragma once
// The one table through which a lower layer reaches what a higher one answers. A service is
// an interface declared in its own layer that names its null service (`static T&
// NullService()`): what every caller gets until the game installs its own at boot
// (`Game::Boot`). Tests put a fake in for one scope with `ScopedService<T> s(&fake);`, which
// puts back whatever was there (a null pointer installs the null service for that scope).
// The table names no type: each slot is made where its interface is used.
#include <concepts>

template <class T>
concept NullableService = requires {
    { T::NullService() } -> std::same_as<T&>;
};

class ServiceTable {
public:
    template <NullableService T>
    static void Install(T* service) {
        slot<T> = service;
    }
    // The installed service; null when only the null service answers.
    template <NullableService T>
    static T* Installed() {
        return slot<T>;
    }

private:
    template <class T>
    static inline T* slot = nullptr;
};

template <NullableService T>
T& Service() {
    T* installed = ServiceTable::Installed<T>();
    return installed ? *installed : T::NullService();
}

template <NullableService T>
class [[nodiscard]] ScopedService {
public:
    explicit ScopedService(T* service) : _previous(ServiceTable::Installed<T>()) { ServiceTable::Install<T>(service); }
    ~ScopedService() { ServiceTable::Install<T>(_previous); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    T* _previous;
};
