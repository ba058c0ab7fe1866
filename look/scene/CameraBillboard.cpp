/*
 * Turns an object toward LookAtGo on each update, after Start has tried once to fill that target
 * from the enabled cameras, a search UpdateBillBoard doesn't repeat.
 */
#include "look/scene/CameraBillboard.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Look {

void CameraBillboard::Start() {
    Init();
    UseSceneViewCamera = false;
}

void CameraBillboard::Init() {
    // A target set beforehand wins over the search, and without FindMainCamera the field stays as
    // it was.
    if (LookAtGo || !FindMainCamera) return;
    for (Engine::Camera* camera : Engine::Camera::allCameras())
        if (camera->isActiveAndEnabled()) {
            LookAtGo = camera->gameObject();
            return;
        }
}

void CameraBillboard::UpdateBillBoard() {
    // An empty handle leaves the rotation as it is.
    if (Engine::GameObject* target = LookAtGo.Get()) transform()->LookAt(*target->transform());
}

void CameraBillboard::RegisterType() {
    ENGINE_REGISTER_COMPONENT(CameraBillboard, "Game.Look.CameraBillboard", field("LookAtGo", &CameraBillboard::LookAtGo),
                              field("UseSceneViewCamera", &CameraBillboard::UseSceneViewCamera),
                              field("UseViewVector", &CameraBillboard::UseViewVector),
                              field("FindMainCamera", &CameraBillboard::FindMainCamera));
}

}  // namespace Game::Look
