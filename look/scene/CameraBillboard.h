#pragma once
// Keeps its object facing a target, by default the first active camera.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Game::Look {

class CameraBillboard : public Engine::Component {
public:
    static void RegisterType();

    Engine::Handle<Engine::GameObject> LookAtGo;
    bool UseSceneViewCamera = false;
    bool UseViewVector = false;
    bool FindMainCamera = false;

    void Init();
    void UpdateBillBoard();

protected:
    void Start() override;
    void Update() override { UpdateBillBoard(); }
};

}  // namespace Game::Look
