/*
 * Passes the tutorial layer's press on to the level camera's static functions through one
 * stateless object that lives until the program ends.
 */
#include "app/adapters/TutorialCamera.h"

#include "actors/camera/LevelCamera.h"

namespace Game {

namespace {

class LevelCameraPress : public UI::Tutorial::ITutorialCamera {
public:
    void SetMouseButtonDown() override { Level::LevelCamera::SetMouseButtonDown(); }
};

}  // namespace

UI::Tutorial::ITutorialCamera& TutorialCamera() {
    static LevelCameraPress press;
    return press;
}

}  // namespace Game
