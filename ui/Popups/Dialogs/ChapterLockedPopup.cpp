/*
 * Turns a chapter id into the notice's two texts: a heading built from the id and the title of the
 * chapter's first questline, and the fame the chapter requires. Both come from the shared
 * definitions when the popup opens.
 */
#include "ui/Popups/Dialogs/ChapterLockedPopup.h"

#include <string>

#include "engine/Numbers.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/quest/QuestDefinitions.h"
#include "ui/Popups/Dialogs/DialogViews.h"

namespace UI::Popups::ChapterLockedPopup {

void ChapterLockedPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    using DialogViews::SetText;
    auto config = std::dynamic_pointer_cast<ChapterLockedPopupConfig>(base);
    // Without a matching config or loaded definitions both labels keep the text they had.
    if (!config || !AppContext::Definitions) return;
    const auto& chapter = AppContext::Definitions->GetChapter(config->ChapterId);
    const auto* questline = AppContext::Definitions->GetFirstDefinitionInChapter(config->ChapterId);
    // Chapter 3 with a questline titled "Dawn" reads "Chapter 3 - Dawn"; with no questline the
    // heading ends after the dash.
    SetText(TitleText, "Chapter " + Engine::Numbers::Format(config->ChapterId) + " - " +
                           (questline ? questline->TitleText : std::string()));
    SetText(FameRequeredText, Engine::Numbers::Format(chapter.FameReq));
}

void ChapterLockedPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(ChapterLockedPopup, PopupBase, "UI.Popups.ChapterLockedPopup.ChapterLockedPopup",
                                      field("TitleText", &ChapterLockedPopup::TitleText),
                                      field("FameRequeredText", &ChapterLockedPopup::FameRequeredText));
}

}  // namespace UI::Popups::ChapterLockedPopup
