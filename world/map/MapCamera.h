#pragma once
// The world map's camera: moves only along X, between a minimum, a maximum and the chapter
// lock (the X of the first locked chapter shield); a drag scrolls it, a short press taps a
// shield or an island, flights move it for the map sequence and the map screen, and the fog
// is blended along X between keyframes into eight global parameters.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/scene/Curve.h"

namespace Game::Map {

class MapCamera : public Engine::Component {
public:
    struct FogKeyframe {
        float KeyframeValue = 0;
        Engine::Curve BlendCurveToNextKey{{{0, 0, 0, 1}, {1, 1, 0, 1}}};
        Engine::Vector2 FogHeightInterval{0, 5};
        float FogHeightDensity = 1;
        Engine::Color FogUpColor{0, 0, 0, 0.5f};
        Engine::Color FogDownColor{0, 0, 0, 0.5f};
        Engine::Vector2 FogDistanceInteval{10, 35};
        float FogDistanceDensity = 1;
        Engine::Color FogCloseColor{0, 0, 0, 0.5f};
        Engine::Color FogFarColor{0, 0, 0, 0.5f};
        static void RegisterType();
    };

    static constexpr float NO_CHAPTER_LOCK = 2147483648.0f;  // 2^31
    static constexpr float PIXELS_TO_UNITS = 0.01f;
    static constexpr float FLIGHT_SECONDS = 1.0f;

    float CameraMinPositionX = 0;
    float CameraMaxPositionX = 16;
    float CameraPositionX = 0;
    Engine::Handle<Engine::GameObject> SceneLightingHandler;
    bool ForceUpdateInEditor = false;
    Engine::Vector3 NewPosition{}, OldPosition{};
    std::vector<FogKeyframe> FogKeyframes;
    Engine::Vector3 ActualCameraPosition{};
    int UseKeyframeID = 0;

    // Each does nothing while no map camera exists.
    static void SetCameraPositionX(float value);
    static void SetCameraChapterLockPositionX(float value);
    static void SetLastCameraPositionX(float value);
    static void AnimateToPositionX(float delayToStart, float positionX, bool hideUi);

    static MapCamera* Instance() { return _instance.Get(); }
    float ChapterLockPositionX() const { return _cameraChapterLockPositionX; }
    bool IsControlLocked() const { return _isCameraControlLocked; }
    bool IsMouseDown() const { return _isMouseDown; }

    // Whether a press on the selected UI object still drives the camera (the map location
    // markers answer yes); none set: no selected UI object does.
    static inline std::function<bool(Engine::GameObject* selected)> PressPassesThroughUi;
    // What a tap on a map object does (the shield's popup, the island's shake); none set: nothing.
    static inline std::function<void(Engine::GameObject& tapped)> ObjectTapped;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCameraPositionXInternal(float value);
    void ControlStep();
    void Tap(Engine::Vector2 screenPoint);
    void GetCameraPositionValueAndSetFog();
    Engine::Routine AnimateToPositionXRoutine(float delayToStart, float positionX, bool hideUi);

    static inline Engine::Handle<MapCamera> _instance;
    float _cameraChapterLockPositionX = NO_CHAPTER_LOCK;
    bool _isMouseDown = false;
    Engine::Vector3 _mouseLastPosition{}, _mouseOriginPosition{};
    bool _isCameraControlLocked = false;
};

}  // namespace Game::Map
