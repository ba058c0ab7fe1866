/*
 * Offers one drawn spirit of each kind for a price and stages the reveal of the one that is
 * bought. ResetCards starts a round by drawing the spirits and setting up cards and price panels.
 * A panel's callback leads to Reveal, which moves the chosen card, hides the rest and starts the
 * delayed ShowClaimButtons. Either button then goes back to ResetCards for a new round. Reveal
 * leaves behind a moved card and perhaps a waiting routine, and ResetCards has to undo both.
 */
#include "ui/Popups/EnergyLab/SpiritSummonPopup.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiView.h"
#include "frame/AppContext.h"
#include "gamestate/commands/camp/CampCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Components/AnimateAlphaBehaviour.h"
#include "ui/Widgets/Markers/CampManagerEvent.h"
#include "ui/Popups/EnergyLab/SummonCardPricePanelBehaviour.h"
#include "ui/Popups/EnergyLab/SummonCircleCardBehaviour.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Tutorial/TutorialScreen.h"
#include "ui/Widgets/SharedComponents/BuyButtonBehaviour.h"

namespace UI::Popups::SpiritSummonPopup {

namespace {

constexpr float SUMMON_FADE_SECONDS = 0.5f;
constexpr float SUMMON_CARD_MOVE_SECONDS = 0.5f;

// Prefers the object's UiView, which can animate, and falls back to switching the object on or
// off, where the animated flag has no effect. An unset holder is ignored.
template <class C>
void SummonShowView(const Engine::Handle<C>& holder, bool shown, bool animated = true) {
    if (!holder) return;
    Engine::UiView* view = holder->gameObject()->template GetComponent<Engine::UiView>();
    if (view == nullptr) {
        holder->gameObject()->SetActive(shown);
        return;
    }
    if (shown) view->Show(animated);
    else view->Hide(animated);
}

// Turns a missing spirit type into id 0, so that one gap in the data does not stop the other
// columns from being set up. ResetCards reads 0 as no spirit.
std::int32_t SummonDraw(const Definition::Camp::CampSpiritSummoningCardsDefinition& record, Definition::Camp::SpiritType type) {
    try {
        return record.GetRandomSpirit(type);
    } catch (const std::out_of_range&) {
        Engine::Log::Error("The summoning cards have no spirit of type " + std::to_string(static_cast<int>(type)));
        return 0;
    }
}

}  // namespace

// The popup comes back already initialized, or null if the manager supplies none.
SpiritSummonPopup* SpiritSummonPopup::Open(bool highlightOnlyBasicSpirit) {
    auto* popup = PopupManager::GetPopup<SpiritSummonPopup>();
    if (popup == nullptr) return nullptr;
    auto config = std::make_shared<SpiritSummonPopupConfig>();
    config->HighlightOnlyBasicSpirit = highlightOnlyBasicSpirit;
    popup->Init(config);
    return popup;
}

void SpiritSummonPopup::OnInitialized(const std::shared_ptr<PopupConfig>& base) {
    _config = std::dynamic_pointer_cast<SpiritSummonPopupConfig>(base);
    // Without the right config nothing is set up and _instance is not taken over, so the tutorial
    // calls do not act on this popup.
    if (!_config) {
        Engine::Log::Error("SpiritSummonPopup opened without a SpiritSummonPopupConfig");
        return;
    }
    _instance = this;
    // The button callbacks are set once per opening. Later rounds only show and hide the buttons.
    if (ClaimButton) ClaimButton->InitFree([this] { OnClaimClicked(); });
    if (PlaceInTankButton) PlaceInTankButton->InitFree([this] { OnPlaceSpiritInTankClicked(); });
    ResetCards();
}

void SpiritSummonPopup::OnDeinitialized() {
    HidePricePanels();
    Game::Camp::CampSceneLinks::ZoomOutCamera();
    // Another instance may have registered itself meanwhile, and its handle must survive this one
    // closing.
    if (_instance.Get() == this) _instance.Reset();
}

// Serves both the first round and each later one, so it must cope with a fresh popup as well as
// with what a reveal has left behind. Without definitions it returns before touching anything.
void SpiritSummonPopup::ResetCards() {
    if (!AppContext::Definitions) return;
    using Definition::Camp::SpiritType;
    const auto& record = AppContext::Definitions->GetCampSpiritSummoningCardsDefinition();
    // Each round draws anew, so the two spirits that were not bought are not kept for the next
    // offer.
    _spiritBasicId = SummonDraw(record, SpiritType::BASIC);
    _spiritEpicId = SummonDraw(record, SpiritType::EPIC);
    _spiritGemId = SummonDraw(record, SpiritType::GEM);

    // Ties together what belongs to one kind of spirit, so the loops below cannot pair a card with
    // the wrong price or handler.
    struct Column {
        SummonCircleCardBehaviour* card;
        SummonCardPricePanelBehaviour* panel;
        SpiritType type;
        std::int32_t spiritId;
        const std::vector<Definition::MaterialPair>* prices;
        void (SpiritSummonPopup::*onBuy)();
    };
    const Column columns[] = {
        {SummonCardBasic.Get(), PricePanelBasic.Get(), SpiritType::BASIC, _spiritBasicId, &record.BasicPrice,
         &SpiritSummonPopup::OnSpiritBasicClicked},
        {SummonCardEpic.Get(), PricePanelEpic.Get(), SpiritType::EPIC, _spiritEpicId, &record.EpicPrice,
         &SpiritSummonPopup::OnSpiritEpicClicked},
        {SummonCardGem.Get(), PricePanelGem.Get(), SpiritType::GEM, _spiritGemId, &record.GemPrice,
         &SpiritSummonPopup::OnSpiritGemClicked},
    };
    // A failed draw leaves the card's old content in place, while the panel below is still
    // initialized and receives the 0.
    for (const Column& column : columns)
        if (column.card != nullptr && column.spiritId > 0) column.card->Init(record.GetCapacityRange(column.type), column.spiritId);
    for (const Column& column : columns)
        if (column.panel != nullptr)
            column.panel->Init(column.spiritId, *column.prices, [this, onBuy = column.onBuy] { (this->*onBuy)(); });

    // Hiding at once and then showing with animation makes each card appear afresh, including the
    // one still visible from the last reveal.
    for (const auto* card : {&SummonCardBasic, &SummonCardEpic, &SummonCardGem}) SummonShowView(*card, false, false);
    for (const auto* card : {&SummonCardBasic, &SummonCardEpic, &SummonCardGem}) SummonShowView(*card, true, true);
    // Reveal has played the card's animation, so it is set back to its first frame here. This
    // comes before the position is restored, so that the stored pose is the last one written.
    for (const auto* card : {&SummonCardBasic, &SummonCardEpic, &SummonCardGem}) {
        if (!*card) continue;
        if (auto* animation = (*card)->gameObject()->GetComponent<Engine::Animation>())
            if (!animation->clip.empty()) animation->Sample(animation->clip, 0.0f);
    }
    ShowPricePanels();
    if (Engine::Transform* moved = _cardAnimatedRectTransform.Get()) {
        // The tweens are ended first, since a move still under way would overwrite the restored
        // position on its next step.
        Engine::Tweens::Kill(moved);
        moved->SetLocalPosition(_cartAnimatedOriginPos);
        moved->SetLocalRotation(_cartAnimatedOriginRot);
        _cardAnimatedRectTransform.Reset();
    }
    // A routine still waiting would show the claim buttons over the new offer. The value 0 means
    // that none is waiting.
    if (_showClaimButtonRoutine != 0) {
        StopRoutine(_showClaimButtonRoutine);
        _showClaimButtonRoutine = 0;
    }
    SummonShowView(ClaimButton, false);
    SummonShowView(PlaceInTankButton, false);

    // Epic and gem are dimmed only if the config asks for it. The full value is written otherwise
    // too, which clears the dimming of an earlier opening.
    const float dimmed = _config && _config->HighlightOnlyBasicSpirit ? DIMMED_ALPHA : 1.0f;
    if (SummonCardBasic) SummonCardBasic->SetAlpha(1.0f);
    if (PricePanelBasic) PricePanelBasic->SetAlpha(1.0f);
    if (SummonCardEpic) SummonCardEpic->SetAlpha(dimmed);
    if (PricePanelEpic) PricePanelEpic->SetAlpha(dimmed);
    if (SummonCardGem) SummonCardGem->SetAlpha(dimmed);
    if (PricePanelGem) PricePanelGem->SetAlpha(dimmed);
}

void SpiritSummonPopup::ShowPricePanels() {
    for (const auto* panel : {&PricePanelBasic, &PricePanelEpic, &PricePanelGem}) SummonShowView(*panel, true);
    if (ResourcesPanelAnimateAlpha)
        ResourcesPanelAnimateAlpha->AnimateAlpha(Components::AnimationAlphaType::FadeIn, SUMMON_FADE_SECONDS);
}

// Runs on each reveal and again on closing, so the panels may already be hidden when it is called.
void SpiritSummonPopup::HidePricePanels() {
    for (const auto* panel : {&PricePanelBasic, &PricePanelEpic, &PricePanelGem}) SummonShowView(*panel, false);
    if (ResourcesPanelAnimateAlpha)
        ResourcesPanelAnimateAlpha->AnimateAlpha(Components::AnimationAlphaType::FadeOut, SUMMON_FADE_SECONDS);
}

// Remembers a single card with its pose, which ResetCards puts back. Moving a second card before
// that would lose the first one's place.
void SpiritSummonPopup::AnimateCardRectTransform(Engine::Transform* rect) {
    if (rect == nullptr) return;
    _cardAnimatedRectTransform = rect;
    // Position and rotation are read before the tweens start, as they would otherwise be values
    // from the middle of the movement.
    _cartAnimatedOriginPos = rect->localPosition();
    _cartAnimatedOriginRot = rect->localRotation();
    Engine::Tweens::LocalMove(rect, Engine::Vector3{0, 100, 0}, SUMMON_CARD_MOVE_SECONDS, false);
    Engine::Tweens::LocalRotate(rect, Engine::Vector3{0, 0, 0}, SUMMON_CARD_MOVE_SECONDS);
}

// The common end of the three buy callbacks. The popup may have been closed by the time one
// arrives, hence the check for IsOpen.
void SpiritSummonPopup::Reveal(std::int32_t spiritId, SummonCircleCardBehaviour* card) {
    if (!IsOpen() || card == nullptr) return;
    _lastBoughtSpiritId = spiritId;
    HidePricePanels();
    // Compares pointers, so exactly the chosen card is shown and the other two are hidden.
    for (const auto* other : {&SummonCardBasic, &SummonCardEpic, &SummonCardGem}) SummonShowView(*other, other->Get() == card);
    // Stopping the earlier routine keeps a single one waiting and lets the delay start again from
    // this reveal.
    if (_showClaimButtonRoutine != 0) StopRoutine(_showClaimButtonRoutine);
    _showClaimButtonRoutine = StartRoutine(ShowClaimButtons());
    AnimateCardRectTransform(card->transform());
    card->transform()->SetAsLastSibling();
    if (auto* animation = card->gameObject()->GetComponent<Engine::Animation>()) animation->Play();
}

// The ids are read when the callback runs, so each handler reveals the spirit of the current
// round.
void SpiritSummonPopup::OnSpiritBasicClicked() { Reveal(_spiritBasicId, SummonCardBasic.Get()); }
void SpiritSummonPopup::OnSpiritEpicClicked() { Reveal(_spiritEpicId, SummonCardEpic.Get()); }
void SpiritSummonPopup::OnSpiritGemClicked() { Reveal(_spiritGemId, SummonCardGem.Get()); }

Engine::Routine SpiritSummonPopup::ShowClaimButtons() {
    co_await Engine::Wait::Seconds(CLAIM_BUTTONS_DELAY);
    // Cleared as soon as the wait is over, so that neither ResetCards nor Reveal tries to stop a
    // routine that has done its waiting.
    _showClaimButtonRoutine = 0;
    SummonShowView(ClaimButton, true);
    // Checked after the delay, so the answer reflects the camp at the moment the buttons appear.
    if (IsPlaceInTankButtonAvailable()) SummonShowView(PlaceInTankButton, true);
}

// Needs at least two placed spirits as well as room for another. With one placed the button stays
// hidden even if a slot is free; with two it depends on CanPlaceSpiritIntoSlot.
bool SpiritSummonPopup::IsPlaceInTankButtonAvailable() const {
    if (!AppContext::Models) return false;
    const auto& camp = *AppContext::Models->CampModel;
    return camp.Spirits.size() >= 2 && camp.CanPlaceSpiritIntoSlot();
}

// Sends no command: claiming only ends the reveal and begins the next round.
void SpiritSummonPopup::OnClaimClicked() {
    if (IsOpen()) ResetCards();
}

void SpiritSummonPopup::OnPlaceSpiritInTankClicked() {
    if (!IsOpen()) return;
    const std::int32_t spiritId = _lastBoughtSpiritId;
    ResetCards();
    // Once only per bought spirit: a second press would take another from the inventory.
    _lastBoughtSpiritId = 0;
    // A zero id, left by an earlier press or by a failed draw, sends no command.
    if (spiritId > 0) Commands::Camp::CampSpiritAddToSlotCommand place(0, spiritId);
}

// Raises the panel's real button event, so the tutorial runs the same listeners as a player's tap.
void SpiritSummonPopup::TUTORIAL_BuyBasicSpirit() {
    SpiritSummonPopup* popup = _instance.Get();
    if (popup != nullptr && popup->PricePanelBasic && popup->PricePanelBasic->BuyButton)
        popup->PricePanelBasic->BuyButton->onClick.Raise();
}

void SpiritSummonPopup::TUTORIAL_Close() {
    if (SpiritSummonPopup* popup = _instance.Get()) popup->ClosePopup();
}

void SpiritSummonPopup::RegisterType() {
    using Self = SpiritSummonPopup;
    ENGINE_REGISTER_DERIVED_COMPONENT(Self, PopupBase, "UI.Popups.SpiritSummonPopup.SpiritSummonPopup",
                                      field("SummonCardBasic", &Self::SummonCardBasic),
                                      field("SummonCardEpic", &Self::SummonCardEpic),
                                      field("SummonCardGem", &Self::SummonCardGem),
                                      field("PricePanelBasic", &Self::PricePanelBasic),
                                      field("PricePanelEpic", &Self::PricePanelEpic),
                                      field("PricePanelGem", &Self::PricePanelGem),
                                      field("ClaimButton", &Self::ClaimButton),
                                      field("PlaceInTankButton", &Self::PlaceInTankButton),
                                      field("ResourcesPanelAnimateAlpha", &Self::ResourcesPanelAnimateAlpha));
    using Tutorial::TutorialAction;
    // The tutorial opens the popup with only the basic spirit highlighted, which matches the one
    // it buys in the next action.
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::SUMMON_OPEN, [] { Open(true); });
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::SUMMON_BUY_BASIC_SPIRIT, [] { TUTORIAL_BuyBasicSpirit(); });
    Tutorial::TutorialScreen::SetActionHandler(TutorialAction::SUMMON_CLOSE, [] { TUTORIAL_Close(); });
}

}  // namespace UI::Popups::SpiritSummonPopup
