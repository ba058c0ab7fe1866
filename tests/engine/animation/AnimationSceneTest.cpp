// The animation and sound component types in scene files: loading, dumping back and copies.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Templates.h"
#include "tests/engine/EngineFixture.h"

namespace {

using Engine::GameObject;
using Json = nlohmann::json;

// One object carrying all four component types. Several fields are left out on purpose for the
// reader's defaults: the key at 0.5 has an "in" tangent but no "out", "Open" has no curves, and
// the animator's curve has no path, so it drives the object itself. The key's -80 is the slope of
// the line from 0 to -40 over half a second.
const char* const kScene = R"({"objects": [
  {"id": 1, "name": "Lever", "components": [
    {"type": "Engine.Animation", "fields": {"clip": "PullUp", "clips": [
      {"name": "PullUp", "length": 0.5, "loop": false, "events": [{"time": 0.25, "function": "Click", "intParameter": 3}],
       "curves": [{"path": "", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -40, "in": -80}]},
                  {"path": "Handle", "property": "active", "keys": [{"time": 0, "value": 1}]}]},
      {"name": "Open", "length": 1.5}]}},
    {"type": "Engine.Animator", "fields": {"defaultState": "Off", "speed": 1,
      "parameters": [{"name": "idleAnimID", "type": "Int", "defaultValue": 2}, {"name": "on", "type": "Trigger"}],
      "states": [{"name": "Off", "length": 1, "loop": true,
                  "transitions": [{"to": "TurnOn", "conditions": [{"parameter": "on", "mode": "If"}]}]},
                 {"name": "TurnOn", "length": 0.5, "speed": -1,
                  "curves": [{"property": "color.r", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.25}]}]}]}},
    {"type": "Engine.AudioSource", "fields": {"clip": {"asset": "Sounds/none"}, "loop": true, "volume": 0.5,
      "outputAudioMixerGroup": {"mixerGroup": "Music"}, "playOnAwake": false}},
    {"type": "Engine.SkeletonGraphic", "fields": {"startingAnimation": "open", "freeze": true, "color": [1, 1, 1, 0.5]}}]}
]})";

class AnimationSceneTest : public EngineTest::EngineFixture {
protected:
    // The type names in the scene text, such as "Engine.Animation", are looked up when a scene is
    // built, so registration has to come before the first Load.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterEngineComponentTypes();
    }
    // Parses the text, builds the objects into the fixture's scene and returns the first root.
    // Activation is a separate last step on the batch, so components wake when the whole scene
    // exists with its fields set; the animator depends on this to find its states when it enters
    // the default one.
    GameObject* Load(const std::string& text) {
        auto document = Engine::SceneDocument::Parse(text, "test.json");
        Engine::ObjectBatch batch;
        auto result = Engine::SceneBuilder::Build(document, batch, *scene);
        batch.Activate();
        return result.roots.at(0);
    }
};

TEST_F(AnimationSceneTest, SceneFilesSetClipsStatesSoundAndSkeletons) {
    // Must exist before Load, because the warning about the missing sound is logged during
    // loading.
    EngineTest::LogCapture warnings(Engine::LogType::Warning);
    GameObject* lever = Load(kScene);
    auto* animation = lever->GetComponent<Engine::Animation>();
    EXPECT_EQ(animation->clip, "PullUp");
    EXPECT_EQ(animation->ClipLength("Open"), 1.5f);
    // Stops the test here if the event is missing, since the next checks index into the list.
    ASSERT_EQ(animation->clips[0].events.size(), 1u);
    EXPECT_EQ(animation->clips[0].events[0].function, "Click");
    EXPECT_EQ(animation->clips[0].events[0].intParameter, 3);
    ASSERT_EQ(animation->clips[0].curves.size(), 2u);
    EXPECT_EQ(animation->clips[0].curves[0].property, Engine::AnimatedProperty::LocalEulerX);
    // The order is time, value, in tangent, out tangent; the tangent absent from the scene text
    // reads as 0.
    EXPECT_EQ(animation->clips[0].curves[0].keys.keys.back(), (Engine::Keyframe{0.5f, -40, -80, 0}));
    EXPECT_EQ(animation->clips[0].curves[1].path, "Handle");
    EXPECT_EQ(animation->clips[0].curves[1].property, Engine::AnimatedProperty::Active);
    EXPECT_TRUE(animation->clips[1].curves.empty()) << "a clip without curves loads as before";

    auto* animator = lever->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->IsInState("Off")) << "entered when the scene woke";
    EXPECT_EQ(animator->GetInteger("idleAnimID"), 2);
    // The trigger is only noted here; the next frame takes the transition. TurnOn has speed -1, so
    // it is entered at 0.5, and that frame already writes its colour curve without advancing the
    // state.
    animator->SetTrigger("on");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("TurnOn"));
    EXPECT_EQ(animator->StateTime(), 0.5f) << "a backwards state starts at its end";
    EXPECT_EQ(lever->GetComponent<Engine::SkeletonGraphic>()->color.r, 0.25f) << "the state's curve, at its end";

    auto* source = lever->GetComponent<Engine::AudioSource>();
    // A sound without a file still gives a clip object, so the source keeps its reference and the
    // clip its name.
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "none");
    // Groups are found by name, and the loaded source must hold the very same group, not an equal
    // copy.
    EXPECT_EQ(source->outputAudioMixerGroup, Engine::AudioMixerGroup::Get("Music"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warnings.lines.size(), 1u) << "the clip is not packaged";

    auto* skeleton = lever->GetComponent<Engine::SkeletonGraphic>();
    EXPECT_EQ(skeleton->CurrentAnimation(), "open");
    EXPECT_TRUE(skeleton->freeze);
    EXPECT_EQ(skeleton->color.a, 0.5f);
}

TEST_F(AnimationSceneTest, DumpLoadsBackAndCopiesKeepTheirData) {
    GameObject* lever = Load(kScene);
    Json first = Engine::SceneDump::Write(*lever);
    // Writes, loads the written text and writes again. Comparing two dumps checks that nothing is
    // lost on the way, without depending on which defaults the scene text spells out.
    Json second = Engine::SceneDump::Write(*Load(first.dump()));
    EXPECT_EQ(first, second);
    for (const Json& c : first["objects"][0]["components"])
        if (c["type"] == "Engine.AudioSource") {
            // The dump must give back the full asset path, although the clip's own name is just
            // "none", and must do so even though the file could not be found.
            EXPECT_EQ(c["fields"]["clip"], Json({{"asset", "Sounds/none"}}));
        }

    GameObject* copy = Engine::Instantiate(*lever);
    EXPECT_EQ(copy->GetComponent<Engine::Animation>()->ClipLength("PullUp"), 0.5f);
    EXPECT_EQ(copy->GetComponent<Engine::Animation>()->clips[0].curves.size(), 2u);
    // Clips and curves of the animation arrive in the copy with their data, while the sound is
    // shared: both sources point to one clip object.
    EXPECT_EQ(copy->GetComponent<Engine::AudioSource>()->clip, lever->GetComponent<Engine::AudioSource>()->clip);
}

}  // namespace
