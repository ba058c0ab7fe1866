#pragma once
// The locked-chapter notice: the chapter's title and the fame it needs, looked up by its id.
#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "ui/Popups/PopupBase.h"

namespace Engine {
class Text;
}

namespace UI::Popups::ChapterLockedPopup {

class ChapterLockedPopupConfig : public PopupConfig {
public:
    std::int32_t ChapterId = 0;
};

class ChapterLockedPopup : public PopupBase {
public:
    Engine::Handle<Engine::Text> TitleText, FameRequeredText;

    static void RegisterType();

protected:
    void OnInitialized(const std::shared_ptr<PopupConfig>& config) override;
};

}  // namespace UI::Popups::ChapterLockedPopup
