#pragma once
// The location's dig progress: "dug / total", a bar and three rank stars at 10, 60 and 100 %.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/Widgets/Hud/LevelProgressStarBehaviour.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Model::Levels {
struct OnDigTileEvent;
}

namespace UI::Widgets::Hud {

class TileCountBehaviour : public Engine::Component {
public:
    TileCountBehaviour();

    Engine::Handle<Engine::Text> TileDigCounterText;
    Engine::Handle<Engine::Slider> TileDigSlider;
    std::vector<Engine::Handle<LevelProgressStarBehaviour>> LocationRankStars;

    void Refresh(const Model::Levels::OnDigTileEvent* digEvent);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<float, 3> _percentage;
};

}  // namespace UI::Widgets::Hud
