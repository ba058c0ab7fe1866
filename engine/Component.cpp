/*
 * Serves component memory from free lists by size class and passes enabling and routines on to
 * Lifecycle and RoutineScheduler. The class operators new and delete must make the same choice
 * between pool and global heap for a given size, or a block would go back to an allocator it did
 * not come from. Past allocation, the flags `_enabled` and `_live` decide what the methods here
 * do.
 */
#include "engine/Component.h"

#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/RoutineScheduler.h"

namespace Engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Free lists per 16-byte size class, refilled a slab at a time. Slabs are kept for reuse
// for the life of the process.
class ComponentPool {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kPerSlab = 64;

    void* Allocate(std::size_t size) {
        // Rounds up to whole grains: 40 bytes gives (40 + 15) / 16 = 3, so a 48-byte slot. Release
        // repeats the same sum to find the list again.
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(_mutex);
        FreeSlot*& head = _free[cls];
        // `head` is a reference into `_free`, so after Refill it already points at the new chain.
        if (head == nullptr) Refill(cls);
        FreeSlot* slot = head;
        head = slot->next;
        return slot;
    }

    // The size must fall in the class used by Allocate. The link to the next free slot is written
    // into the block itself, so its old contents are lost.
    void Release(void* p, std::size_t size) {
        const std::size_t cls = (size + kGrain - 1) / kGrain;
        std::lock_guard lock(_mutex);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = _free[cls];
        _free[cls] = slot;
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    // Cuts one allocation into 64 slots; class 3 takes 48 * 64 = 3072 bytes. Callers must hold the
    // mutex, as Allocate does.
    void Refill(std::size_t cls) {
        const std::size_t stride = cls * kGrain;
        auto* slab = static_cast<unsigned char*>(::operator new(stride * kPerSlab));
        _slabs.push_back(slab);
        // Handed out in address order.
        for (std::size_t i = kPerSlab; i-- > 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(slab + i * stride);
            slot->next = _free[cls];
            _free[cls] = slot;
        }
    }

    std::mutex _mutex;
    // Indexed by class directly: the largest pooled size, 512, is class 32, hence the extra entry.
    FreeSlot* _free[kLargest / kGrain + 1] = {};
    std::vector<unsigned char*> _slabs;
};

ComponentPool& pool() {
    // Never destroyed: components of static objects may be freed during exit.
    static ComponentPool* p = new ComponentPool();
    return *p;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    if (!kPooled || size > ComponentPool::kLargest) return ::operator new(size);
    return pool().Allocate(size);
}

// The virtual destructor makes a delete through a base pointer pass the size of the complete
// object, which the pool relies on to pick the list.
void Component::operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    if (!kPooled || size > ComponentPool::kLargest) return ::operator delete(p, size);
    pool().Release(p, size);
}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }
std::string Component::TypeName() const { return DemangledName(typeid(*this).name()); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the call, so code that Lifecycle runs reads the new value from enabled().
    _enabled = enabled;
    if (enabled) Lifecycle::Wake(this);
    else Lifecycle::Disable(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        Log::Error("StartRoutine: empty routine on " + TypeName() + " of '" + name() + "'");
        return 0;
    }
    // Checking `_enabled` would not be enough, because an enabled component on an inactive object
    // is not live.
    if (!_live) {
        Log::Error("StartRoutine: " + TypeName() + " of '" + name() + "' is inactive; the routine was not started");
        return 0;
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace Engine
