/*
 * Gives a category entry one of three looks, taken from the trailer's level and from whether it
 * can be upgraded to the entry's TrailerLevel, and passes clicks on to the callback given to Init.
 * Init can be run again to bring the look up to date. Deinit drops both the listener and the
 * callback.
 */
#include "ui/Popups/Trailer/TrailerCategoryItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "frame/AppContext.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Widgets/SharedComponents/MaterialInfoBehaviour.h"

namespace UI::Popups::TrailerPopup {

namespace {

void ShowCategoryPart(Engine::Component* part, bool shown) {
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

}  // namespace

void TrailerCategoryItem::Init(std::function<void(TrailerCategoryItem&)> onClicked, std::int32_t trailerId) {
    _onClicked = std::move(onClicked);
    // A category can be viewed in every state.
    Utils::SceneObjectHelper::SetOnClickListener(Button.Get(), [this] { OnButtonClicked(); });

    const auto* trailer = AppContext::Models->CampModelReadOnly().GetTrailer(trailerId);
    // For an unknown trailer the click listener is already in place, and the images stay as they
    // were.
    if (trailer == nullptr) {
        Engine::Log::Error("No camp trailer with id " + std::to_string(trailerId));
        return;
    }
    // This test comes before the level comparison, so a level that an upgrade can reach shows the
    // upgrade mark and not the lock, even if the trailer is still below it.
    if (trailer->IsPossibleToUpgrade(TrailerLevel)) {
        ShowCategoryPart(UpgradeImage.Get(), true);
        ShowCategoryPart(LockImage.Get(), false);
        ShowCategoryPart(MaterialInfo.Get(), false);
        return;
    }
    ShowCategoryPart(UpgradeImage.Get(), false);
    // With the trailer at level 2, an entry for level 3 is locked, while entries for levels 1 and
    // 2 are open and show neither mark.
    const bool locked = trailer->GetLevel() < TrailerLevel;
    if (locked && MaterialInfo) {
        const auto* level = AppContext::Definitions->GetCampTrailerLevelDefinition(TrailerLevel);
        // A level without a definition shows a fame requirement of 0.
        MaterialInfo->Init(std::to_string(level ? level->FameReq : 0));
    }
    ShowCategoryPart(LockImage.Get(), locked);
    ShowCategoryPart(MaterialInfo.Get(), locked);
}

void TrailerCategoryItem::OnButtonClicked() {
    // The callback is empty before Init and after Deinit; a click is then ignored.
    if (_onClicked) _onClicked(*this);
}

void TrailerCategoryItem::Deinit() {
    Utils::SceneObjectHelper::ClearOnClickListeners(Button.Get());
    _onClicked = nullptr;
}

void TrailerCategoryItem::RegisterType() {
    using Definition::Camp::CampTrailerDecorationType;
    ENGINE_REGISTER_ENUM(CampTrailerDecorationType, {"BODY", CampTrailerDecorationType::BODY},
                         {"DOOR", CampTrailerDecorationType::DOOR}, {"ROOF", CampTrailerDecorationType::ROOF},
                         {"STAIRS", CampTrailerDecorationType::STAIRS}, {"WINDOW", CampTrailerDecorationType::WINDOW});
    using Self = TrailerCategoryItem;
    ENGINE_REGISTER_COMPONENT(Self, "UI.Popups.TrailerPopup.TrailerCategoryItem", field("Button", &Self::Button),
                              field("DecorationType", &Self::DecorationType), field("TrailerLevel", &Self::TrailerLevel),
                              field("CategoryImage", &Self::CategoryImage), field("LockImage", &Self::LockImage),
                              field("UpgradeImage", &Self::UpgradeImage), field("MaterialInfo", &Self::MaterialInfo));
}

}  // namespace UI::Popups::TrailerPopup
