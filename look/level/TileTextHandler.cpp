#include "look/level/TileTextHandler.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/scene/ComponentRegistration.h"

namespace Game::Level::Components {

void TileTextHandler::InitHandler() {
    for (auto& character : _characters)
        if (Engine::GameObject* o = character.Get()) Engine::Destroy(o);
    _characters.clear();
    const std::size_t count = std::min<std::size_t>(CurrentNumber.size(), 10);
    for (std::size_t i = 0; i < count; ++i)
        _characters.emplace_back(Engine::GameObject::Create("Digit", transform()));
}

void TileTextHandler::FillCharacters() {
    const float width = CharacterSpacing * static_cast<float>(_characters.size() > 0 ? _characters.size() - 1 : 0);
    for (std::size_t i = 0; i < _characters.size(); ++i) {
        Engine::GameObject* o = _characters[i].Get();
        if (o == nullptr) continue;
        o->SetName(std::string("Digit_") + CurrentNumber[i]);
        o->transform()->SetLocalPosition({static_cast<float>(i) * CharacterSpacing - width / 2.0f, 0.0f, 0.0f});
    }
}

void TileTextHandler::SetScale() { transform()->SetLocalScale({TextScale, TextScale, TextScale}); }

void TileTextHandler::SetScalePerc(float scalePerc) {
    TextScale = 2.0f * scalePerc;
    SetScale();
}

void TileTextHandler::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TileTextHandler, "Game.Level.Components.TileTextHandler",
                              field("CurrentNumber", &TileTextHandler::CurrentNumber),
                              field("TextScale", &TileTextHandler::TextScale),
                              field("CharacterSpacing", &TileTextHandler::CharacterSpacing));
}

}  // namespace Game::Level::Components
