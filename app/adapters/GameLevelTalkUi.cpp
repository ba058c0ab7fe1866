/*
 * Translates what level components want to say into the user interface's own page and config types
 * and opens the matching popup or bubble. Popup requests return whether a popup was found, and
 * only then is the caller's close callback taken over. Work tied to a page, such as moving the
 * camera, is packed into callbacks that run when the page shows. In the other direction, a click
 * on an emoticon bubble is turned back into a tile click for the level's control router.
 */
#include "app/adapters/GameLevelTalkUi.h"

#include <memory>

#include "actors/ActorsLevelSide.h"
#include "actors/camera/LevelCamera.h"
#include "actors/controls/ControlActors.h"
#include "engine/render/Camera.h"
#include "frame/AppContext.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/models/levels/LevelModel.h"
#include "gamestate/services/AssetManager.h"
#include "level/core/LevelManager.h"
#include "level/npcs/LevelNPCBehaviour.h"
#include "engine/Transform.h"
#include "ui/Popups/CombinationLock/CombinationLockPopup.h"
#include "ui/Popups/Dialogs/SignPopup.h"
#include "ui/Popups/PopupManager.h"
#include "ui/Popups/SpeechPopup.h"
#include "ui/Screens/MarkerBottomScreen.h"
#include "ui/Widgets/Markers/SpeechBubbleMarkerBehaviour.h"

namespace Game::Level::Components {

namespace {

// Plays a click on the NPC's tile through the control router, so the bubble leads to the same
// handling as a click routed there. Without an NPC, router, level or camera the tap does nothing.
void TapOn(LevelNPCBehaviour* npc) {
    auto* hub = AppContext::LevelManager.Get();
    auto* router = hub ? Actors::RouterOf(hub->GetControlActors()) : nullptr;
    const auto* level = LevelBaseComponentBehaviour::CurrentLevelModel();
    Engine::Camera* camera = Engine::Camera::main();
    if (npc == nullptr || router == nullptr || level == nullptr || camera == nullptr) return;
    const Engine::Vector3 p = npc->transform()->position();
    // Tiles lie on the world's x and z axes, so world z becomes tile y: an NPC at x 4.1, z 6.9
    // stands on tile (4, 7).
    const int x = Utils::RoundToInt(p.x);
    const int y = Utils::RoundToInt(p.z);
    // The height is the tile's own from the level model, not the NPC's, so the screen point lies
    // on the middle of the tile's ground.
    const float height = level->GetHeightByTileId(Utils::TilePos::GetTileId(x, y));
    const Engine::Vector3 screen = camera->WorldToScreenPoint({static_cast<float>(x), height, static_cast<float>(y)});
    router->ClickOnTile(x, y, screen, npc);
}

class GameTalkUi : public ILevelTalkUi {
public:
    // Without a template GetPopup logs and nothing opens: the caller gives its lock back.
    bool OpenSpeechPopup(const std::vector<TextData>& pages, bool showCinematicStripes,
                         std::function<void()> onClose) override {
        auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::SpeechPopup>();
        // Returning here leaves onClose uncalled, so whatever the caller meant to undo in it stays
        // the caller's job.
        if (popup == nullptr) return false;
        auto config = std::make_shared<UI::Popups::SpeechPopupConfig>();
        for (const TextData& page : pages) {
            UI::Popups::SpeechPage shown;
            shown.NpcId = page.NpcId;
            shown.Text = page.GetFinalText();
            for (const auto& material : page.Materials) shown.Materials.push_back({material.MaterialId, material.Text.value_or("")});
            shown.Actions = page.Actions;
            if (page.FocusOn) {
                // Where the point is when its page shows.
                Engine::Handle<Engine::Transform> focus = page.FocusOn;
                // Holds a handle by value, since the page belongs to the caller and the callback
                // runs later. The handle is asked again at that time, and a point that is gone by
                // then moves no camera.
                shown.FocusOn = [focus] {
                    if (const Engine::Transform* t = focus.Get())
                        LevelCamera::FocusOn(t->position(), LevelCamera::GetFocusTime(t->position()));
                };
            }
            config->TextDatas.push_back(std::move(shown));
        }
        config->ShowCinematicStripes = showCinematicStripes;
        config->OnCloseAction = std::move(onClose);
        popup->Init(config);
        return true;
    }
    bool OpenSignPopup(const std::string& text, std::function<void()> onClose) override {
        auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::SignPopup::SignPopup>();
        if (popup == nullptr) return false;
        auto config = std::make_shared<UI::Popups::SignPopup::SignPopupConfig>();
        config->Text = text;
        config->OnCloseCallback = std::move(onClose);
        popup->Init(config);
        return true;
    }
    void ShowSpeechBubble(const Engine::Vector3& position, const std::vector<TextData>& pages) override {
        std::vector<UI::Widgets::Markers::SpeechBubblePage> shown;
        for (const TextData& page : pages) {
            UI::Widgets::Markers::SpeechBubblePage bubblePage;
            // A bubble page shows its own text, and the localised one only when it has none.
            if (page.Text && !page.Text->empty()) bubblePage.Text = *page.Text;
            else if (AppContext::Definitions) bubblePage.Text = AppContext::Definitions->GetLocalizationText(page.LocalizationId);
            // Copies for the callback, which runs after this loop has moved on and may outlive the
            // caller's pages.
            const LevelActions::LevelActionList actions = page.Actions;
            const Engine::Handle<Engine::Transform> focus = page.FocusOn;
            bubblePage.OnShown = [actions, focus] {
                // The page's actions run first and the camera moves after them, so the focus uses
                // the point's position as the actions left it.
                LevelActions::ExecuteLevelActionsSilently(actions);
                if (const Engine::Transform* t = focus.Get())
                    LevelCamera::FocusOn(t->position(), LevelCamera::GetFocusTime(t->position()));
            };
            shown.push_back(std::move(bubblePage));
        }
        // Only the converted pages were moved away; the caller's are untouched, so the null
        // service can still be given them when no bubble could be made.
        if (!UI::Screens::MarkerBottomScreen::CreateSpeechBubbleMarker(position, {}, std::move(shown), false))
            ILevelTalkUi::NullService().ShowSpeechBubble(position, pages);
    }
    // Permanent; a click on it is a tap on the NPC's tile.
    Engine::GameObject* CreateEmoticonBubble(const Engine::Vector3& position, NpcEmoticon emoticon,
                                             LevelNPCBehaviour* npc) override {
        // The bubble stays up and may be clicked after the NPC is gone. The handle then yields
        // null, which TapOn ignores; a raw pointer would dangle.
        Engine::Handle<LevelNPCBehaviour> target(npc);
        auto* bubble = UI::Screens::MarkerBottomScreen::CreateSpeechBubbleMarker(
            position, {}, Managers::AssetManager::GetEmoticonSprite(emoticon), true, [target] { TapOn(target.Get()); });
        return bubble ? bubble->gameObject() : nullptr;
    }
    bool OpenCombinationLockPopup(const CombinationLockPopupConfig& config) override {
        auto* popup = UI::Popups::PopupManager::GetPopup<UI::Popups::CombinationLockPopup>();
        if (popup == nullptr) return false;
        // The level side has its own config type, so the fields are carried over one by one. A
        // field added there reaches the popup only if it is copied here as well.
        auto shown = std::make_shared<UI::Popups::CombinationLockPopupConfig>();
        shown->CombinationLocksCount = config.CombinationLocksCount;
        shown->ContentSocketPuzzle = config.ContentSocketPuzzle;
        shown->UnlockFromPopupAction = config.UnlockFromPopupAction;
        shown->IsFinished = config.IsFinished;
        popup->Init(shown);
        return true;
    }
    std::string GetCombination() override { return UI::Popups::CombinationLockPopup::GetCombination(); }
};

}  // namespace

ILevelTalkUi& GameLevelTalkUi() {
    static GameTalkUi ui;
    return ui;
}

}  // namespace Game::Level::Components
