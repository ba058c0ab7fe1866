/*
 * Shows either an icon or a run of text pages; the chosen Init overload switches the two holders
 * accordingly. Update keeps the bubble at its world point and, unless it is permanent, counts the
 * time down, then has ShowPage bring up the next page or destroys the object. A permanent text
 * bubble therefore stays on its first page.
 */
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"

#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/Utils/SceneObjectHelper.h"

namespace UI::Widgets::Markers {

void SpeechBubbleMarkerBehaviour::Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset,
                                       Engine::SpritePtr sprite, bool isPermanent, std::function<void()> onClick) {
    _worldOffset = worldOffset;
    _isPermanent = isPermanent;
    InitWorldPosition(worldPosition);
    if (IconImage) IconImage->sprite = std::move(sprite);
    if (BubbleIconHolder) BubbleIconHolder->SetActive(true);
    if (BubbleTextHolder) BubbleTextHolder->SetActive(false);
    // TIME_ON_SCREEN keeps the full duration while _timeOnScreen runs down from it.
    TIME_ON_SCREEN = _timeOnScreen = 2.0f;
    if (Engine::Button* button = ClickButton.Get()) {
        // Worked out before onClick is moved from below. Without a handler, or on a temporary
        // bubble, the button is hidden.
        const bool clickable = isPermanent && onClick;
        button->gameObject()->SetActive(clickable);
        if (clickable) Utils::SceneObjectHelper::SetOnClickListener(button, std::move(onClick));
    }
}

void SpeechBubbleMarkerBehaviour::Init(Engine::Vector3 worldPosition, Engine::Vector3 worldOffset,
                                       std::vector<SpeechBubblePage> pages, bool isPermanent) {
    _worldOffset = worldOffset;
    _isPermanent = isPermanent;
    InitWorldPosition(worldPosition);
    _textData = std::move(pages);
    _textDataIndex = 0;
    if (BubbleIconHolder) BubbleIconHolder->SetActive(false);
    if (BubbleTextHolder) BubbleTextHolder->SetActive(true);
    // The text form takes no clicks; its pages turn by time alone.
    if (Engine::Button* button = ClickButton.Get()) button->gameObject()->SetActive(false);
    ShowPage();
}

void SpeechBubbleMarkerBehaviour::ShowPage() {
    // An empty page list leaves the text and the timer as they were, and a temporary bubble then
    // ends when that timer runs out.
    if (!_textData || _textDataIndex >= static_cast<int>(_textData->size())) return;
    const SpeechBubblePage& page = (*_textData)[static_cast<std::size_t>(_textDataIndex)];
    // A page of 50 characters stays for 2 + 0.04 * 50 = 4 s.
    TIME_ON_SCREEN = _timeOnScreen = 2.0f + 0.04f * static_cast<float>(Engine::CodePointCount(page.Text));
    if (Text) Text->text = page.Text;
    // A copy: what the page runs may destroy this bubble.
    if (const auto onShown = page.OnShown) onShown();
}

void SpeechBubbleMarkerBehaviour::Update() {
    // Comes before the permanent test, so permanent bubbles also follow their point.
    RecalculatePosition();
    if (_isPermanent) return;
    _timeOnScreen -= Engine::Time::deltaTime;
    if (_timeOnScreen > 0.0f) return;
    // With three pages, index 1 gives 2 < 3 and turns the page; index 2 gives 3 < 3, which fails,
    // and the bubble ends.
    if (_textData && _textDataIndex + 1 < static_cast<int>(_textData->size())) {
        ++_textDataIndex;
        ShowPage();
        // ShowPage has restarted the timer and its callback may have destroyed the bubble, so
        // nothing more is done here.
        return;
    }
    Engine::Destroy(gameObject());
}

void SpeechBubbleMarkerBehaviour::OnDestroy() {
    // Unbinds the click handler, so the button does not keep it beyond the bubble's life.
    if (Engine::Button* button = ClickButton.Get()) Utils::SceneObjectHelper::ClearOnClickListeners(button);
}

void SpeechBubbleMarkerBehaviour::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(SpeechBubbleMarkerBehaviour, LevelMarkerBase, "UI.Widgets.Markers.SpeechBubbleMarkerBehaviour",
                                      field("BubbleIconHolder", &SpeechBubbleMarkerBehaviour::BubbleIconHolder),
                                      field("BubbleTextHolder", &SpeechBubbleMarkerBehaviour::BubbleTextHolder),
                                      field("Text", &SpeechBubbleMarkerBehaviour::Text),
                                      field("IconImage", &SpeechBubbleMarkerBehaviour::IconImage),
                                      field("ClickButton", &SpeechBubbleMarkerBehaviour::ClickButton));
}

}  // namespace UI::Widgets::Markers
