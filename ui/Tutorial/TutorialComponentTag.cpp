/*
 * Keeps a static list of tagged components, from which the tutorial looks up the object to focus
 * on.
 */
#include "ui/Tutorial/TutorialComponentTag.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistration.h"

namespace UI::Tutorial {

void TutorialComponentTag::Start() {
    // A component already in the list is not added twice.
    const bool listed = std::any_of(_tutorialTags.begin(), _tutorialTags.end(), [this](const auto& h) { return h.Get() == this; });
    if (!listed) _tutorialTags.emplace_back(this);
}

void TutorialComponentTag::OnDestroy() {
    // Handles that have gone empty are swept out along with this one.
    std::erase_if(_tutorialTags, [this](const auto& h) { return h.Get() == this || h.Get() == nullptr; });
}

TutorialComponentTag* TutorialComponentTag::GetTutorialTagComponent(TutorialTag tag) {
    TutorialComponentTag* first = nullptr;
    for (const auto& handle : _tutorialTags) {
        TutorialComponentTag* t = handle.Get();
        if (t == nullptr || t->Tag != tag) continue;
        if (t->gameObject()->activeInHierarchy()) return t;
        // Remembered only as a fallback; the search goes on, since a later tag may be active.
        if (first == nullptr) first = t;
    }
    return first;
}

void TutorialComponentTag::RegisterType() {
    ENGINE_REGISTER_COMPONENT(TutorialComponentTag, "UI.Tutorial.TutorialComponentTag", field("Tag", &TutorialComponentTag::Tag));
}

}  // namespace UI::Tutorial
