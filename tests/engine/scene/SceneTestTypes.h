/*
 * Declares the records and components that the scene tests fill and inspect. Probe carries plain
 * values, nested records, handles and asset references, while Marker and its two subclasses give
 * base-typed handles something to find and report their hooks to the journal. Members are
 * registered by name in a separate source file, so a change here usually needs one there.
 */
#pragma once
// Component types for the scene tests: together they use every field kind.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Curve.h"

namespace SceneTests {

enum class Side { Front = 0, Right = 1, Back = 2, Left = 3 };

struct Step {
    int Id = 0;
    // Optional keeps a missing text apart from an empty one.
    std::optional<std::string> Text;
    Engine::Handle<Engine::GameObject> Target;
};

struct Page {
    std::string Title;
    std::vector<Step> Steps;
};

// Each hook appends "<Hook>:<object name>" here.
std::vector<std::string>& Journal();

class Marker : public Engine::Component {
public:
    int UID = 0;

protected:
    // The subclasses inherit these hooks unchanged, so doors and levers write to the journal too.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class DoorMarker : public Marker {
public:
    bool Open = false;
};

class LeverMarker final : public Marker {
public:
    float Pull = 0;
};

class Probe : public Engine::Component {
public:
    int Count = 0;
    std::int64_t Big = 0;
    float Speed = 0;
    double Precise = 0;
    bool Flag = false;
    std::optional<std::string> Label;
    std::optional<std::string> Note;
    Side Facing = Side::Front;
    Engine::Vector2 Offset2;
    Engine::Vector3 Offset;
    Engine::Vector4 Plane;
    Engine::Color Tint;
    Engine::Curve Ease;
    std::vector<int> Numbers;
    std::vector<std::optional<std::string>> Words;
    Page Book;
    std::vector<Page> Books;
    Engine::Handle<Engine::GameObject> Target;
    Engine::Handle<Engine::Transform> Anchor;
    // Points to the component's own type; the template tests aim it at the probe that holds it,
    // which a copy must turn into a handle to itself.
    Engine::Handle<Probe> Peer;
    Engine::Handle<Marker> AnyMarker;  // base-typed: finds doors and levers
    Engine::Handle<DoorMarker> Door;
    std::vector<Engine::Handle<Engine::GameObject>> Targets;
    std::vector<Engine::Handle<Marker>> Markers;
    Engine::TemplateRef Loot;
    Engine::AudioClipRef Sound;
    Engine::ShaderRef Shader;
    Engine::SpriteRef Icon;
    Engine::AnimatorControllerRef Controller;
};

}  // namespace SceneTests
