/*
 * Runs the developer panel: Start ties each button to a handler, and the handlers act on the
 * player model, commands, the save manager or popups. The panel's visibility follows the
 * developer-mode flag through an event subscription that lasts from Start to OnDestroy.
 * Independently of the buttons, Update measures the frame rate over short windows and writes it to
 * a label. Handlers that need the models or definitions check for them first, so pressing such a
 * button before they exist has no effect on game data.
 */
#include "ui/Screens/DebugScreen.h"

#include "engine/Numbers.h"
#include "engine/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/AppContext.h"
#include "frame/Constants.h"
#include "frame/DebugLog.h"
#include "frame/Utils/SceneObjectHelper.h"
#include "gamestate/models/SaveLoadManager.h"
#include "gamestate/commands/debug/DebugMoveTimeForwardCommand.h"
#include "gamestate/commands/material/MaterialCommands.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/Models.h"
#include "ui/Popups/Dialogs/RateBoxPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/Shop/OutOfEnergyPopup.h"

namespace UI::Screens {

using Utils::SceneObjectHelper;

namespace {

// Adds straight to the player model's inventory, without a command object. Nothing is added while
// the models do not exist.
void AddToInventory(std::int32_t materialId, std::int32_t amount) {
    if (Models* models = AppContext::Models.get()) models->PlayerModel->AddMaterialToInventory(materialId, amount, true, true);
}

}  // namespace

void DebugScreen::Start() {
    _instance = this;
    // Pairs the address of each button handle with a member function, so a single loop can wire
    // them all. A new plain button needs a row here, besides its field, handler and registration.
    const std::pair<Engine::Handle<Engine::Button>*, void (DebugScreen::*)()> bindings[] = {
        {&AddEnergyButton, &DebugScreen::OnAddEnergyButton},
        {&AddFameButton, &DebugScreen::OnAddFameButton},
        {&AddXpButton, &DebugScreen::OnAddXpButton},
        {&AddKeysButton, &DebugScreen::OnAddKeysButton},
        {&AddCoinsButton, &DebugScreen::OnAddCoinsButton},
        {&AddGemsButton, &DebugScreen::OnAddGemsButton},
        {&AddToEveryMaterialButton, &DebugScreen::OnAddToEveryMaterialButton},
        {&ShowAllHidenUIButton, &DebugScreen::OnShowAllHidenUIButton},
        {&FinishQuestObjectivesButton, &DebugScreen::OnFinishQuestObjectives},
        {&OpenOutOfEnergyPopupButton, &DebugScreen::OnOpenOutOfEnergyPopupButton},
        {&OpenRateBoxPopupButton, &DebugScreen::OnRateBoxPopupButton},
        {&SaveButton, &DebugScreen::OnSaveClicked},
        {&ResetSavesDataButton, &DebugScreen::OnAllResetClicked},
        {&DebugButton, &DebugScreen::OnDebugClicked},
    };
    // Structured bindings go into the lambdas through initialisers: clang 14 cannot capture them.
    for (const auto& [button, handler] : bindings)
        SceneObjectHelper::SetOnClickListener(button->Get(), [this, handler = handler] { (this->*handler)(); });
    // The shifts are in seconds: 1 h is 3600, 4 h is 4 * 3600 = 14400 and 8 h is 8 * 3600 = 28800.
    // The click only constructs the command and makes no further call on it.
    const std::pair<Engine::Handle<Engine::Button>*, int> timeShifts[] = {{&TimePlus1h, 3600}, {&TimePlus4h, 14400}, {&TimePlus8h, 28800}};
    for (const auto& [button, seconds] : timeShifts)
        SceneObjectHelper::SetOnClickListener(button->Get(),
                                              [seconds = seconds] { Commands::DebugCommands::DebugMoveTimeForwardCommand shift(seconds); });
    SceneObjectHelper::SetOnValueChangedListener(RecordingToggle.Get(), [this](bool on) { OnRecordToggleChanged(on); });
    // Registered with this as the owner, the key by which OnDestroy removes it. Without that
    // removal the event would keep a callback into a destroyed panel.
    Constants::OnDevModeChanged.Add(this, [this] { OnDevModeChanged(); });
    // The event reports only later changes, so this direct call applies the current flag to the
    // panel at start.
    OnDevModeChanged();
}

// Unsubscribes first, then gives up the instance only if it is still this panel.
void DebugScreen::OnDestroy() {
    Constants::OnDevModeChanged.RemoveOwner(this);
    if (_instance.Get() == this) _instance.Reset();
}

// Switches the whole object, not just its contents. The subscription is not dropped on hiding, so
// a later change of the flag can bring the panel back.
void DebugScreen::OnDevModeChanged() { gameObject()->SetActive(Constants::DEVELOPER_MODE); }

// These four handlers pass a material id and an amount to the direct inventory path; energy, for
// example, is id 3 with 10 units per click.
void DebugScreen::OnAddEnergyButton() { AddToInventory(3, 10); }
void DebugScreen::OnAddFameButton() { AddToInventory(5, 1); }
void DebugScreen::OnAddXpButton() { AddToInventory(1, 10); }
void DebugScreen::OnAddKeysButton() { AddToInventory(5000, 10); }
// Coins (id 100) and gems (id 2) go through a command instead of AddToInventory. As with the time
// shift, constructing the local object is the whole call.
void DebugScreen::OnAddCoinsButton() { Commands::Material::MaterialAddCommand add(100, 10); }
void DebugScreen::OnAddGemsButton() { Commands::Material::MaterialAddCommand add(2, 10); }

// Collects 100 units of each material in the definition table and grants them in one command. Ids
// 1, 5 and 100, which the XP, fame and coin buttons use, are left out; gems (2) and energy (3) are
// not excluded, so they get 100 too if the table lists them.
void DebugScreen::OnAddToEveryMaterialButton() {
    if (!AppContext::Definitions) return;
    std::vector<Definition::MaterialPair> all;
    for (const auto& material : AppContext::Definitions->MaterialTable())
        if (material.Id != 1 && material.Id != 5 && material.Id != 100) all.emplace_back(material.Id, 100);
    Commands::Material::MaterialsAddCommand add(all);
}

// Flips the global flag, then raises the happened-events event so that its listeners run again
// under the new value. Without models the flag still flips, but nobody is notified.
void DebugScreen::OnShowAllHidenUIButton() {
    Constants::DEBUG_SHOW_ALL_HIDDEN_UI = !Constants::DEBUG_SHOW_ALL_HIDDEN_UI;
    if (Models* models = AppContext::Models.get())
        if (!models->PlayerModel->Events.OnHappenedEventsChanged.Empty()) models->PlayerModel->Events.OnHappenedEventsChanged.Raise();
}

void DebugScreen::OnFinishQuestObjectives() {
    if (Models* models = AppContext::Models.get()) models->QuestsModel->DEBUG_FinishAllQuestObjectives();
}

void DebugScreen::OnOpenOutOfEnergyPopupButton() { Popups::Shop::OutOfEnergyPopup::Open(); }

// The popup is initialised with a null configuration; if the manager returns none, the click is
// ignored.
void DebugScreen::OnRateBoxPopupButton() {
    if (auto* popup = Popups::PopupManager::GetPopup<Popups::RateBoxPopup::RateBoxPopup>()) popup->Init(nullptr);
}

void DebugScreen::OnSaveClicked() { SaveLoadManager::SaveModelDataAsyncInThread(SaveGameConfig(true, {}), true); }
void DebugScreen::OnAllResetClicked() { SaveLoadManager::ResetModelData(); }

// Each click inverts the holder's current state, so no separate flag has to be kept in step with
// it.
void DebugScreen::OnDebugClicked() {
    if (DebugHolder) DebugHolder->SetActive(!DebugHolder->activeSelf());
}

// Session recording does nothing in this build; the toggle only shows its state.
void DebugScreen::OnRecordToggleChanged(bool on) {
    // Label and background are optional and updated independently: red while on, white while off.
    if (RecordingText) RecordingText->text = on ? "Is recording." : "Is paused.";
    if (RecordToggleBgImage) RecordToggleBgImage->color = on ? Engine::Color{1, 0, 0, 1} : Engine::Color::White();
}

// Counts frames and their unscaled time until the window is full; the call that finds it full
// computes the rate and is itself not counted. With frames of 0.125 s, four calls reach 0.5 s and
// the fifth gives 4 / 0.5 = 8 fps.
void DebugScreen::Update() {
    if (_timeCounter < _fpsRefreshTime) {
        ++_frameCounter;
        _timeCounter += Engine::Time::unscaledDeltaTime;
        return;
    }
    // The divisor cannot be zero here: this point is reached only once the counter is at least the
    // refresh time of 0.5.
    _lastFramerate = static_cast<float>(_frameCounter) / _timeCounter;
    // Both counters must restart together, or the next rate would mix frames of one window with
    // the time of another.
    _frameCounter = 0;
    _timeCounter = 0.0f;
    // Only the label is rounded, with halves going to the even number: 60.5 shows as 60 and 61.5
    // as 62. LastFramerate() keeps the fraction.
    if (FpsText) FpsText->text = Engine::Numbers::Format(static_cast<std::int64_t>(Engine::Mathf::RoundHalfEven(_lastFramerate))) + " fps";
}

// Ties the widget handles to registered names. The counters, the instance and the refresh time are
// not registered.
void DebugScreen::RegisterType() {
    ENGINE_REGISTER_DERIVED_COMPONENT(
        DebugScreen, ScreenBehaviour, "UI.Screens.DebugScreen", field("AddEnergyButton", &DebugScreen::AddEnergyButton),
        field("AddFameButton", &DebugScreen::AddFameButton), field("AddXpButton", &DebugScreen::AddXpButton),
        field("AddKeysButton", &DebugScreen::AddKeysButton), field("AddCoinsButton", &DebugScreen::AddCoinsButton),
        field("AddGemsButton", &DebugScreen::AddGemsButton),
        field("AddToEveryMaterialButton", &DebugScreen::AddToEveryMaterialButton),
        field("TimePlus1h", &DebugScreen::TimePlus1h), field("TimePlus4h", &DebugScreen::TimePlus4h),
        field("TimePlus8h", &DebugScreen::TimePlus8h), field("ShowAllHidenUIButton", &DebugScreen::ShowAllHidenUIButton),
        field("FinishQuestObjectivesButton", &DebugScreen::FinishQuestObjectivesButton),
        field("OpenOutOfEnergyPopupButton", &DebugScreen::OpenOutOfEnergyPopupButton),
        field("OpenRateBoxPopupButton", &DebugScreen::OpenRateBoxPopupButton), field("SaveButton", &DebugScreen::SaveButton),
        field("ResetSavesDataButton", &DebugScreen::ResetSavesDataButton), field("DebugButton", &DebugScreen::DebugButton),
        field("DebugHolder", &DebugScreen::DebugHolder), field("RecordingToggle", &DebugScreen::RecordingToggle),
        field("RecordingText", &DebugScreen::RecordingText), field("RecordToggleBgImage", &DebugScreen::RecordToggleBgImage),
        field("FpsText", &DebugScreen::FpsText));
}

}  // namespace UI::Screens
