#include "level/npcs/TextData.h"

#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"

namespace Game::Level::Components {

std::string TextData::GetFinalText() const {
    if (LocalizationId > 0 && AppContext::Definitions) return AppContext::Definitions->GetLocalizationText(LocalizationId);
    return Text.value_or("");
}

}  // namespace Game::Level::Components
