#pragma once
// The bubble over a world point that shows the material something still needs.
#include <cstdint>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/Widgets/Markers/LevelMarkerBase.h"

namespace Engine {
class Image;
}

namespace UI::Widgets::Markers {

// Rises half a world unit while it fades by 0.01 a frame.
class SpeciaMaterialRequiredMarkerBehaviour : public LevelMarkerBase {
public:
    Engine::Handle<Engine::Image> MaterialImage, BubbleImage;
    void Init(Engine::Vector3 worldPosition, std::int32_t materialId);

    static void RegisterType();

protected:
    void Update() override;

private:
    void RefreshPosition();
};

}  // namespace UI::Widgets::Markers
