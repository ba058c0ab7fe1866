#pragma once
// What the HUD's buttons open, shared by the in-level, map and camp screens and the panels.
namespace UI::Widgets::Hud {

// The shop on one of its categories.
void OpenShop(int defaultCategoryId);
// The inventory popup comes with the camp popups and logs until then.
void OpenInventory();
void OpenSettings();

}  // namespace UI::Widgets::Hud
