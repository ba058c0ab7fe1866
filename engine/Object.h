#pragma once
// The common base of game objects and components: a name and a life token that handles
// watch, so a handle to something destroyed reads as empty.
#include <memory>
#include <string>

namespace Engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _token->alive = false; }

    // False once destroyed (then the memory is gone too: only handles may ask this later).
    bool IsAlive() const { return _token->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

}  // namespace Engine
