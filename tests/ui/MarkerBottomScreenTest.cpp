// The bottom marker layer reports a missing marker template when it is created, whichever of
// its templates it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/Screens/MarkerBottomScreen.h"

namespace {

using UI::Screens::MarkerBottomScreen;

// Builds the marker layer once with all its templates set and once for each template left out, and
// compares the errors logged on activation. Each case starts from a reset runtime, so the layer
// from the case before cannot be taken for the instance.
TEST(MarkerBottomScreenTest, AnyMissingTemplateIsReportedAtCreation) {
    struct Case {
        const char* missing;
        // Points to the template to leave empty; null leaves none empty and expects no error.
        Engine::TemplateRef MarkerBottomScreen::* field;
    };
    const Case cases[] = {
        {"none", nullptr},
        {"TutorialArrowMarker", &MarkerBottomScreen::TutorialArrowMarker},
        {"LaserRotateMarker", &MarkerBottomScreen::LaserRotateMarker},
        {"SpeechBubbleMarker", &MarkerBottomScreen::SpeechBubbleMarker},
        {"MapLocationMarker", &MarkerBottomScreen::MapLocationMarker},
        {"CampComponentMarker", &MarkerBottomScreen::CampComponentMarker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        Engine::Runtime::Reset();
        std::vector<std::string> errors;
        const auto token = Engine::Log::AddListener([&](const std::string& message, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
        Engine::GameObject* object = Engine::GameObject::Create("MarkerBottomScreen");
        // Inactive while it is put together, so that the check on creation runs at
        // SetActive(true), after the keys are filled in.
        object->SetActive(false);
        auto* layer = object->AddComponent<MarkerBottomScreen>();
        for (auto field : {&MarkerBottomScreen::TutorialArrowMarker, &MarkerBottomScreen::LaserRotateMarker,
                           &MarkerBottomScreen::SpeechBubbleMarker, &MarkerBottomScreen::MapLocationMarker,
                           &MarkerBottomScreen::CampComponentMarker})
            if (field != c.field) (layer->*field).key = "UI/Markers/Any";
        object->SetActive(true);
        // The listener writes to this iteration's local list, so it has to go before the list
        // does.
        Engine::Log::RemoveListener(token);
        // Compares the whole list, so a second message would fail too.
        EXPECT_EQ(errors, c.field ? std::vector<std::string>{"You are missing references in some Marker's prefabs!"}
                                  : std::vector<std::string>{});
        // A missing template is reported, yet the layer still registers itself as the instance.
        EXPECT_EQ(MarkerBottomScreen::Instance(), layer);
    }
    Engine::Runtime::Reset();
}

}  // namespace
