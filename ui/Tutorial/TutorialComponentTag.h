#pragma once
// Marks a button or a camp object as a tutorial step's focus target. Tags register when their
// object starts and leave when it is destroyed.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/Tutorial/TutorialTypes.h"

namespace UI::Tutorial {

class TutorialComponentTag : public Engine::Component {
public:
    TutorialTag Tag = TutorialTag::NONE;

    // The first registered tag of that kind whose object is active in the hierarchy; else the
    // first of that kind; else null.
    static TutorialComponentTag* GetTutorialTagComponent(TutorialTag tag);

    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline std::vector<Engine::Handle<TutorialComponentTag>> _tutorialTags;
};

}  // namespace UI::Tutorial
