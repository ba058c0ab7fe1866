#pragma once
// The player's inventory by tab: materials, shards, chests, quest items, spirits and
// artifacts (parts being collected, then assembled ones off their pedestal). It always opens
// on the materials list; each tab's toggle rebuilds the list on any change of its value.
#include <memory>

#include "engine/Handle.h"
#include "engine/scene/AssetRef.h"
#include "gamestate/definitions/MaterialTypes.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Toggle;
class Transform;
}  // namespace Engine

namespace UI::Popups::InventoryPopup {

class InventoryPopupConfig : public PopupConfig {};

class InventoryPopup : public PopupBase {
public:
    Engine::Handle<Engine::Transform> ItemsHolder;
    Engine::TemplateRef InventoryItemTemplate;
    Engine::Handle<Engine::Toggle> ShardsButton, MaterialsButton, ArtifactsButton, QuestItemsButton, SpiritsButton,
        ChestsButton;

    void OnChestsClicked(bool value);
    void OnShardsClicked(bool value);
    void OnMaterialsClicked(bool value);
    void OnArtifactsClicked(bool value);
    void OnQuestItemsClicked(bool value);
    void OnSpiritsClicked(bool value);

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
    void OnDeinitialized() override;

private:
    void ShowTab(Engine::Toggle* chosen);
    void ShowCategory(Definition::MaterialCategoryEnum category);
    template <class Fill>
    void Rebuild(Fill fill);

    std::shared_ptr<InventoryPopupConfig> _config;
};

}  // namespace UI::Popups::InventoryPopup
