#pragma once
// The camp's camera: a tap on a building flies it to the building's close-up and lets the
// building react; a tap on other scenery flies it back to the overview. It moves only by
// these flights, each of which replaces the one running and starts from the current pose.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Camera;
}

namespace Game::Look {
class Editor_UnlitLighting;
}

namespace Game::Camp {

class CampCamera : public Engine::Component {
public:
    static Engine::Curve DefaultCurve() { return Engine::Curve({{0, 0, 1, 1}, {1, 1, 0, 1}}); }

    float DistanceDefault = 15;
    Engine::Handle<Game::Look::Editor_UnlitLighting> UnlitSolution;
    Engine::Vector2 InitialDistanceFog{25, 65};
    Engine::Handle<Engine::GameObject> DefaultCameraPositionState;
    Engine::Handle<Engine::GameObject> DefaultCameraTargetState;
    Engine::Handle<Engine::Camera> CampMainCamera;
    float ZoomInDuration = 1;
    float ZoomInFov = 45;
    Engine::Curve ZoomInCurve = DefaultCurve();
    Engine::Curve ZoomInCurve_Rotation = DefaultCurve();
    float ZoomOutDuration = 1;
    float ZoomOutFov = 65;
    Engine::Curve ZoomOutCurve = DefaultCurve();
    Engine::Curve ZoomOutCurve_Rotation = DefaultCurve();

    void ZoomInto(Engine::GameObject* cameraPosition, Engine::GameObject* cameraTargetPosition);
    void ZoomOut();

    bool IsMouseDown() const { return _isMouseDown; }
    bool IsFlying() const { return _flight != 0; }

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Tap(Engine::Vector2 screenPoint);
    void StartFlight(Engine::GameObject* position, Engine::GameObject* lookAt, float duration, float fov,
                     const Engine::Curve& curve, const Engine::Curve& rotationCurve);
    Engine::Routine Flight(Engine::Vector3 endPosition, Engine::Quaternion endRotation, float duration, float fov,
                           Engine::Curve curve, Engine::Curve rotationCurve);

    bool _isMouseDown = false;
    Engine::Vector3 _mouseOnDownPosition{};
    Engine::Vector3 _positionDefault{};
    Engine::RoutineId _flight = 0;
};

}  // namespace Game::Camp
