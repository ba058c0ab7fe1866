/*
 * Steps through the pages of a talk. Initialising stores the config, shows the first page and
 * opens the covering. After that the frame update lowers the text mask, while each close request
 * finishes the wipe, moves on one page or ends the talk. The mask's value links the two: while it
 * is not 0, the page still counts as being revealed.
 */
#include "ui/Popups/SpeechPopup.h"

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gamestate/services/AssetManager.h"
#include "ui/Screens/IngameScreen.h"

namespace UI::Popups {

void SpeechPopup::OnInitialized(const std::shared_ptr<PopupConfig>& config) {
    _config = std::dynamic_pointer_cast<SpeechPopupConfig>(config);
    _textDataIndex = 0;
    ShowPage();
    // A config of another type casts to null; then no page is shown and the stripes fall back to
    // on.
    Screens::IngameScreen::SequenceCoveringOpen(_config ? _config->ShowCinematicStripes : true);
}

void SpeechPopup::ShowPage() {
    if (!_config || _textDataIndex >= static_cast<int>(_config->TextDatas.size())) return;
    // The page's actions may destroy this popup, so the handle is tested after them, before
    // members are touched again.
    Engine::Handle<SpeechPopup> self(this);
    // A copy: the page's actions may end the talk and with it this popup's config.
    const SpeechPage page = _config->TextDatas[static_cast<std::size_t>(_textDataIndex)];
    Game::Level::LevelActions::ExecuteLevelActionsSilently(page.Actions);
    if (!self) return;
    if (page.FocusOn) page.FocusOn();
    if (Engine::Image* portrait = NpcImage.Get()) portrait->sprite = Managers::AssetManager::GetNpcSprite(page.NpcId);
    if (Engine::GameObject* holder = MaterialHolder.Get()) {
        holder->SetActive(!page.Materials.empty());
        if (!page.Materials.empty()) {
            if (Engine::Image* icon = MaterialImage.Get())
                icon->sprite = Managers::AssetManager::GetMaterialSprite(page.Materials.front().MaterialId);
            if (Engine::Text* text = MaterialText.Get()) text->text = page.Materials.front().Text;
        }
    }
    if (Engine::Text* text = SpeechText.Get()) text->text = page.Text;
    if (Engine::Slider* mask = TextMaskSlider.Get()) mask->SetValue(1.0f);
}

void SpeechPopup::Update() {
    Engine::Slider* mask = TextMaskSlider.Get();
    if (!IsOpen() || mask == nullptr || mask->value() == 0.0f) return;
    // From 1, steps of 0.04 take about 25 frames. The clamp makes the last step land on exactly 0,
    // the value that both this method and ClosePopup compare with.
    const float next = mask->value() - WIPE_PER_FRAME;
    mask->SetValue(next < 0.0f ? 0.0f : next);
}

void SpeechPopup::ClosePopup() {
    if (!IsOpen()) return;
    if (Engine::Slider* mask = TextMaskSlider.Get(); mask != nullptr && mask->value() != 0.0f) {
        mask->SetValue(0.0f);
        return;
    }
    // With three pages, indexes 0 and 1 move on and index 2 falls through to the end of the talk.
    if (_config && _textDataIndex + 1 < static_cast<int>(_config->TextDatas.size())) {
        ++_textDataIndex;
        ShowPage();
        return;
    }
    // Kept across the calls: the close action may open the next talk.
    auto config = _config;
    // The close action may also destroy the popup, so the base close runs only if the handle still
    // holds.
    Engine::Handle<SpeechPopup> self(this);
    if (config && config->OnCloseAction) config->OnCloseAction();
    Screens::IngameScreen::SequenceCoveringClose();
    if (self) PopupBase::ClosePopup();
}

void SpeechPopup::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeechPopup, PopupBase, "UI.Popups.SpeechPopup",
                                      field("SpeechText", &SpeechPopup::SpeechText), field("NpcImage", &SpeechPopup::NpcImage),
                                      field("MaterialImage", &SpeechPopup::MaterialImage),
                                      field("MaterialText", &SpeechPopup::MaterialText),
                                      field("MaterialHolder", &SpeechPopup::MaterialHolder),
                                      field("TextMaskSlider", &SpeechPopup::TextMaskSlider));
}

}  // namespace UI::Popups
