#pragma once
// What a field codec may ask of its caller while reading, writing or copying a value:
// the resolution of object and component references. The loader, the dump and the copier
// each provide one.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Component;

// A value that does not fit its field. Nested records and lists prefix the path on the way
// out ("Targets[1].Value"); the loader adds file, object and component.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message, std::string path = {})
        : std::runtime_error(message), _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    void PrefixField(const std::string& name) {
        if (_path.empty()) _path = name;
        else if (_path.front() == '[') _path = name + _path;
        else _path = name + "." + _path;
    }
    void PrefixIndex(std::size_t index) {
        std::string head = "[" + std::to_string(index) + "]";
        _path = (_path.empty() || _path.front() == '[') ? head + _path : head + "." + _path;
    }

private:
    std::string _path;
};

class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Validation runs before anything is created: references are checked, not resolved.
    virtual bool Validating() const = 0;
    // The object with this file id; throws FieldError when there is none.
    virtual GameObject* ResolveObject(std::int64_t id) = 0;
    // The index-th component of exactly this registered type on the object; throws FieldError
    // when there is none. While validating, the answer is a stand-in of the right type.
    virtual Component* ResolveComponent(std::int64_t id, const std::string& typeName, int index) = 0;
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // Nullopt for objects outside what is being written: such references are written as null.
    virtual std::optional<std::int64_t> ObjectId(const GameObject* object) = 0;
};

class FieldCopyContext {
public:
    virtual ~FieldCopyContext() = default;
    // The copy of an object or component inside the copied tree, or the original when it is outside.
    virtual GameObject* MapObject(GameObject* object) = 0;
    virtual Component* MapComponent(Component* component) = 0;
};

}  // namespace Engine
