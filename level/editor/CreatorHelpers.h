#pragma once
// Drawing aids of the level designers for rooms and walls. Only their fields reach the game,
// which never uses them; the editor's placing timers have nothing to run them here.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/scene/AssetRef.h"

namespace Game::Level::CreatorHelpers {

class CreatorHelperRoom : public Engine::Component {
public:
    static void RegisterType();
    static constexpr float REPLACE_TIME = 0.25f;
    static constexpr float NORMALIZATION_TIME = 0.0f;

    Engine::Handle<Engine::Transform> TargetHolder;
    Engine::Handle<Engine::Transform> PointA;
    Engine::Handle<Engine::Transform> PointB;
    Engine::TemplateRef RefTile;
    Engine::TemplateRef RefWall;
    Engine::TemplateRef RefCorner;
    bool AutoamticPlacing = false;
    int XCount = 0;
    int YCount = 0;
    std::vector<Engine::Handle<Engine::GameObject>> PlacedTiles;
    std::vector<Engine::Vector3> PolyLinePoints;
};

class CreatorHelperWall : public Engine::Component {
public:
    static void RegisterType();
    static constexpr float REPLACE_TIME = 2.0f;
    static constexpr float NORMALIZATION_TIME = 0.0f;

    Engine::Handle<Engine::Transform> TargetHolder;
    Engine::Handle<Engine::Transform> LeftWallSide;
    Engine::Handle<Engine::Transform> RightWallSide;
    Engine::TemplateRef RefWallLeft;
    Engine::TemplateRef RefWallRight;
    Engine::TemplateRef RefCornerInner;
    Engine::TemplateRef RefCornerOuter;
    Engine::TemplateRef RefCorner;
    bool AutoamticPlacing = false;
    std::vector<Engine::Handle<Engine::GameObject>> PlacedTiles;
    std::vector<Engine::Vector3> PolyLinePoints;
};

}  // namespace Game::Level::CreatorHelpers
