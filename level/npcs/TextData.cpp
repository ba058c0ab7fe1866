/*
 * Picks the text of a speech page and registers the page, its side enum and its material entries,
 * so that their fields can be reached by name.
 */
#include "level/npcs/TextData.h"

#include "engine/scene/ComponentRegistration.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"

namespace Game::Level::Components {

std::string TextData::GetFinalText() const {
    // Only an id above 0 counts as named. Id 7 without loaded definitions falls through to the
    // page's own text, as does the default id 0; a page that has no text either gives an empty
    // string.
    if (LocalizationId > 0 && AppContext::Definitions) return AppContext::Definitions->GetLocalizationText(LocalizationId);
    return Text.value_or("");
}

void TextData::RegisterType() {
    ENGINE_REGISTER_ENUM(HorizontalSide, {"Left", HorizontalSide::Left}, {"Right", HorizontalSide::Right});
    ENGINE_REGISTER_RECORD(TextData, "Game.Level.Components.TextData", field("NpcId", &TextData::NpcId),
                           field("Text", &TextData::Text), field("LocalizationId", &TextData::LocalizationId),
                           field("Side", &TextData::Side), field("FocusOn", &TextData::FocusOn),
                           field("Actions", &TextData::Actions), field("Materials", &TextData::Materials));
}

void TextDataMaterialPair::RegisterType() {
    ENGINE_REGISTER_RECORD(TextDataMaterialPair, "Game.Level.Components.TextDataMaterialPair",
                           field("MaterialId", &TextDataMaterialPair::MaterialId), field("Text", &TextDataMaterialPair::Text));
}

}  // namespace Game::Level::Components
