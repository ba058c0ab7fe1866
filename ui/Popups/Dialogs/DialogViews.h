#pragma once
// The view steps the message dialogs share: a text that may be missing, an optional image and
// a holder of material rows.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::DialogViews {

inline void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Clears the holder and adds one row per pair that `show` lets through.
template <class Show>
void FillMaterials(const Engine::Handle<Engine::GameObject>& holder, const Engine::TemplateRef& row,
                   const std::vector<Definition::MaterialPair>& materials, Show show) {
    if (!holder) return;
    Utils::SceneObjectHelper::DestroyChildren(holder->transform());
    for (const auto& pair : materials) {
        if (!show(pair)) continue;
        Engine::GameObject* copy = Engine::Instantiate(row, holder->transform());
        if (auto* info = copy ? copy->GetComponent<SharedComponents::MaterialInfoBehaviour>() : nullptr)
            info->Init(pair.Id, pair.Amount, false, "");
    }
}

inline void ShowSprite(const Engine::Handle<Engine::Image>& image, const Engine::SpritePtr& sprite) {
    if (!image) return;
    image->gameObject()->SetActive(sprite != nullptr);
    if (sprite) image->sprite = sprite;
}

}  // namespace UI::Popups::DialogViews
