#pragma once
// The energy number over a tile, drawn from digit meshes: one copy of the hidden template digit
// per character, centred on the display's origin. The tile component makes and drives it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Curve.h"

namespace Game::Level::Components {

struct CharHandle {
    std::int32_t Number = 0;
    Engine::Handle<Engine::GameObject> CharGo;
    Engine::Handle<Engine::MeshFilter> CharMeshFilter;
    Engine::Handle<Engine::MeshRenderer> CharMeshRenderer;
    Engine::Vector3 LocalPosition;
};

class TileTextHandler : public Engine::Component {
public:
    static void RegisterType();

    bool UpdateInEditor = false;
    // Entry d is the mesh key of digit d; fewer than ten shows nothing.
    std::vector<std::string> MeshAtlas;
    std::shared_ptr<Engine::Material> TextMaterial;
    Engine::Handle<Engine::GameObject> Ref_Char;
    std::string CurrentNumber = "128";
    float CharacterSpace = 0.25f;
    float TextScale = 1.0f;
    bool Editor_DirectionUpDown = false;
    Engine::Curve FadeCurve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    Engine::Handle<Engine::GameObject> LookToObject;
    bool UseSameRotationAsLookObject = false;
    bool Editor_LookToPlayer = false;
    // Grows, never shrinks: digits beyond the current number are only hidden.
    std::vector<CharHandle> MeshList;
    std::int32_t CurrentCharNumber = 2;
    Engine::Handle<Engine::GameObject> DynGo;
    Engine::Handle<Engine::MeshFilter> DynMeshFilter;
    Engine::Handle<Engine::MeshRenderer> DynMeshRenderer;
    float Temp_CharactersSpaceOffset = 0.0f;
    float Temp_CharacterCenterOffset = 0.0f;
    std::int32_t _charPointer = 0;
    bool InFadeProcess = false;
    float TimeConst = 0.0f;

    void InitHandler();
    void FillCharacters();
    void SetScale();
    void SetScalePerc(float scalePerc);
    // Removes every child but the template digit at once.
    void ResetHandler();

protected:
    void Start() override;

private:
    bool HasAssets() const { return MeshAtlas.size() >= 10 && TextMaterial != nullptr; }
};

}  // namespace Game::Level::Components
