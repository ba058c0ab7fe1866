// Taps 100 px apart over the whole screen of each packaged level, the way a player new to it
// tries it: most of those over the level (not over the HUD) must get an answer: a walk, a dig,
// a use, or "I can't go there". Game time stands still and the character's queue is emptied
// before every tap, so each tap meets the level as it was loaded; a press over the HUD is
// released off the screen, so no button is clicked.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "actors/actions/ActionCharacterDig.h"
#include "actors/actions/ActionCharacterMove.h"
#include "actors/actions/CameraFocusActions.h"
#include "actors/actions/CharacterSmallActions.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "frame/Utils/TilePos.h"
#include "gamestate/models/Models.h"
#include "level/components/LevelPlayerBehaviour.h"
#include "tests/level/LevelFlowFixture.h"

namespace GameFlow {
namespace {

using namespace Game::Level::Actors::Actions;

struct Answers {
    int overLevel = 0, walks = 0, digs = 0, uses = 0, refused = 0;
    std::string map;  // one character a tap, top row first: H over the HUD, ' ' beside the level
    int Answered() const { return walks + digs + uses + refused; }
    std::string Counts() const {
        return std::to_string(overLevel) + " taps over the level: " + std::to_string(walks) + " walks, " +
               std::to_string(digs) + " digs, " + std::to_string(uses) + " uses, " + std::to_string(refused) +
               " refused\n" + map;
    }
};

int RefusalMarks() {
    int n = 0;
    for (auto* scene : Engine::Scene::All())
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "LevelClickIncorrect") ++n;
    return n;
}

// Whether the ray meets the level's block: its grid from the floor up to its highest point.
bool OverLevel(const Engine::Ray& ray, const Model::Levels::LevelModel& level) {
    float top = 0.0f;
    for (int x = 0; x < level.GetLevelWidth(); ++x)
        for (int y = 0; y < level.GetLevelHeight(); ++y)
            top = std::max(top, level.GetHeightByTileId(Utils::TilePos::GetTileId(x, y, level.GetLevelWidth())));
    const float lo[3] = {-0.5f, 0.0f, -0.5f};
    const float hi[3] = {level.GetLevelWidth() - 0.5f, top, level.GetLevelHeight() - 0.5f};
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float enter = 0.0f, leave = 1e9f;
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0.0f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / direction[i], b = (hi[i] - origin[i]) / direction[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    return enter <= leave;
}

class TapGrid : public LevelFlowTest {
protected:
    void TearDown() override {
        Engine::Time::timeScale = 1.0f;
        LevelFlowTest::TearDown();
    }

    // The action kinds `queue` holds that `before` did not.
    static char Answer(const ActionQueueCharacter& queue, const std::set<const ActionBase*>& before) {
        bool walk = false, dig = false, other = false;
        auto sort = [&](const ActionBase* a) {
            if (a == nullptr || before.contains(a)) return;
            if (dynamic_cast<const ActionCharacterDig*>(a)) dig = true;
            else if (dynamic_cast<const ActionCharacterMove*>(a)) walk = true;
            else if (!dynamic_cast<const ActionCharacterTurnToCamera*>(a) &&
                     !dynamic_cast<const ActionCharacterCinematicFocus*>(a))
                other = true;
        };
        sort(queue.GetCurrentAction());
        for (const auto& a : queue.GetActions()) sort(a.get());
        return dig ? 'D' : other ? 'U' : walk ? 'W' : 0;
    }

    Answers TapOver(const std::string& level) {
        Answers answers;
        EnterLevel(level);
        Step(30);  // the camera settles on the character
        Engine::Time::timeScale = 0.0f;
        for (int y = 1050; y > 0; y -= 100) {
            for (int x = 50; x < 1920; x += 100) {
                auto* player = Ready(level) ? Hub()->GetPlayer() : nullptr;
                Engine::Camera* camera = Engine::Camera::main();
                if (player == nullptr || camera == nullptr) {
                    ADD_FAILURE() << "the level went away before the tap at " << x << ", " << y;
                    return answers;
                }
                ActionQueueCharacter& queue = player->GetActionQueue();
                queue.ClearQueue(true);
                std::set<const ActionBase*> before{queue.GetCurrentAction()};
                for (const auto& a : queue.GetActions()) before.insert(a.get());
                const int marks = RefusalMarks();
                const Engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
                const bool over = OverLevel(camera->ScreenPointToRay({at.x, at.y, 0.0f}), *AppContext::Models->LevelsModel->CurrentLevel);
                Engine::Input::FeedPointerPress(at);
                Step();
                const bool overHud = AppContext::IsTouchOverUI();
                Engine::Input::FeedPointerRelease(overHud ? Engine::Vector2{-10000.0f, -10000.0f} : at);
                Step();
                char answer = Answer(queue, before);
                if (answer == 0 && RefusalMarks() > marks) answer = 'x';
                if (overHud) {
                    answers.map += 'H';
                } else if (!over) {
                    answers.map += answer ? '!' : ' ';
                } else {
                    ++answers.overLevel;
                    answers.map += answer ? answer : '.';
                    answers.walks += answer == 'W';
                    answers.digs += answer == 'D';
                    answers.uses += answer == 'U';
                    answers.refused += answer == 'x';
                }
            }
            answers.map += '\n';
        }
        Engine::Time::timeScale = 1.0f;
        return answers;
    }
};

TEST_F(TapGrid, MostTapsOverEveryPackagedLevelGetAnAnswerAndTheyDigAndWalk) {
    struct Row {
        const char* level;
        bool hasTiles;
    };
    for (const Row row : {Row{"demo_01", true}, Row{"demo_02", true}, Row{"demo_03", true}, Row{"demo_04", true},
                          Row{"puzzles_01", true}, Row{"story_01", false}}) {
        SCOPED_TRACE(row.level);
        FreshRun();
        const Answers a = TapOver(row.level);
        ASSERT_GT(a.overLevel, 40) << "the level fills a good part of the screen\n" << a.Counts();
        EXPECT_GT(2 * a.Answered(), a.overLevel) << a.Counts();
        EXPECT_GT(a.walks, 0) << a.Counts();
        if (row.hasTiles) {
            EXPECT_GT(a.digs, 0) << a.Counts();
        }
    }
}

}  // namespace
}  // namespace GameFlow
