/*
 * Shows a number of up to ten digits as a centred row of mesh objects copied from one reference
 * character. InitHandler sizes the row from CurrentNumber and FillCharacters then picks each
 * digit's mesh and place, so they are called in that order after the number changes. MeshList is
 * the pool both work on; ResetHandler empties it.
 */
#include "look/level/TileTextHandler.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/render/MaterialField.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Templates.h"

namespace Game::Level::Components {

// Drops whatever value the scene saved for this flag.
void TileTextHandler::Start() { Editor_LookToPlayer = false; }

void TileTextHandler::InitHandler() {
    Engine::GameObject* reference = Ref_Char.Get();
    if (reference == nullptr || !HasAssets()) return;
    // Longer text is cut to its first ten characters. FillCharacters relies on this count, not on
    // the text's length.
    CurrentCharNumber = static_cast<std::int32_t>(std::min<std::size_t>(CurrentNumber.size(), 10));
    if (!reference->activeSelf()) reference->SetActive(true);
    // Only the shortfall is created. Going from "123" to "45" keeps three copies and hides the
    // third, which is ready again for the next longer number. If a copy cannot be made the loop
    // stops with a shorter pool.
    while (MeshList.size() < static_cast<std::size_t>(CurrentCharNumber)) {
        Engine::GameObject* copy = Engine::Instantiate(*reference, transform());
        if (copy == nullptr) break;
        copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        DynGo = copy;
        DynMeshFilter = copy->GetComponent<Engine::MeshFilter>();
        DynMeshRenderer = copy->GetComponent<Engine::MeshRenderer>();
        if (Engine::MeshFilter* filter = DynMeshFilter.Get()) filter->mesh = MeshAtlas[0];
        if (Engine::MeshRenderer* renderer = DynMeshRenderer.Get()) renderer->SetSharedMaterial(TextMaterial);
        MeshList.push_back(CharHandle{1, DynGo, DynMeshFilter, DynMeshRenderer, {}});
    }
    for (std::size_t k = 0; k < MeshList.size(); ++k)
        if (Engine::GameObject* digit = MeshList[k].CharGo.Get())
            digit->SetActive(k < static_cast<std::size_t>(CurrentCharNumber));
    // The reference was switched on for the copying; hidden again, it does not show among the
    // digits.
    reference->SetActive(false);
}

void TileTextHandler::FillCharacters() {
    if (!HasAssets()) return;
    const std::int32_t n = CurrentCharNumber;
    Temp_CharactersSpaceOffset = 0.0f;
    // Half the row's width, so the row is centred on the object: three digits at a spacing of 0.5
    // sit at x = 0.5, 0 and -0.5. The first character has the largest x.
    Temp_CharacterCenterOffset = CharacterSpace * static_cast<float>(n - 1) * 0.5f;
    // A pool smaller than the count means InitHandler has not run since a reset or could not make
    // every copy; nothing is changed then.
    if (MeshList.size() < static_cast<std::size_t>(std::max(n, 0)) || n < 1 || n > 10) return;
    for (std::int32_t k = 0; k < n; ++k) {
        // If the text has become shorter since InitHandler, the remaining places show 0: "12" with
        // a count of 3 reads 120. A character that is not a digit also shows 0. The digit is the
        // index into MeshAtlas, so its meshes must be in order from 0 to 9.
        const char c = static_cast<std::size_t>(k) < CurrentNumber.size() ? CurrentNumber[static_cast<std::size_t>(k)] : '0';
        _charPointer = c >= '0' && c <= '9' ? c - '0' : 0;
        CharHandle& handle = MeshList[static_cast<std::size_t>(k)];
        const Engine::Vector3 at{Temp_CharacterCenterOffset - static_cast<float>(k) * CharacterSpace, 0.0f, 0.0f};
        if (Engine::MeshFilter* filter = handle.CharMeshFilter.Get()) filter->mesh = MeshAtlas[static_cast<std::size_t>(_charPointer)];
        if (Engine::GameObject* digit = handle.CharGo.Get()) digit->transform()->SetLocalPosition(at);
        handle.LocalPosition = at;
        Temp_CharactersSpaceOffset += CharacterSpace;
    }
}

void TileTextHandler::SetScale() { transform()->SetLocalScale({TextScale, TextScale, TextScale}); }

void TileTextHandler::SetScalePerc(float scalePerc) {
    // A share of 0.5 gives scale 1 and a share of 1 gives 2. This overwrites the TextScale loaded
    // from the scene.
    TextScale = 2.0f * scalePerc;
    SetScale();
}

void TileTextHandler::ResetHandler() {
    // The children are gathered first because destroying them at once would change the list being
    // walked. Every child except the reference goes, including any that is not a digit.
    std::vector<Engine::GameObject*> doomed;
    for (Engine::Transform* child : transform()->Children())
        if (child->gameObject() != Ref_Char.Get()) doomed.push_back(child->gameObject());
    for (Engine::GameObject* o : doomed) Engine::DestroyImmediate(o);
    // The entries point at destroyed objects now. CurrentCharNumber is kept, so InitHandler has to
    // run again before FillCharacters can show anything.
    MeshList.clear();
}

void TileTextHandler::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TileTextHandler, "Game.Level.Components.TileTextHandler",
                              field("UpdateInEditor", &TileTextHandler::UpdateInEditor),
                              field("MeshAtlas", &TileTextHandler::MeshAtlas),
                              field("TextMaterial", &TileTextHandler::TextMaterial),
                              field("Ref_Char", &TileTextHandler::Ref_Char),
                              field("CurrentNumber", &TileTextHandler::CurrentNumber),
                              field("CharacterSpace", &TileTextHandler::CharacterSpace),
                              field("TextScale", &TileTextHandler::TextScale),
                              field("Editor_DirectionUpDown", &TileTextHandler::Editor_DirectionUpDown),
                              field("FadeCurve", &TileTextHandler::FadeCurve),
                              field("LookToObject", &TileTextHandler::LookToObject),
                              field("UseSameRotationAsLookObject", &TileTextHandler::UseSameRotationAsLookObject),
                              field("Editor_LookToPlayer", &TileTextHandler::Editor_LookToPlayer));
}

}  // namespace Game::Level::Components
