/*
 * Names the fade directions shared by the pedestals and their detail panel.
 */
#pragma once

namespace UI::Popups::MuseumPopup {

enum class MuseumFadeAnimation : int { FadeOut = 0, FadeIn = 1 };

}  // namespace UI::Popups::MuseumPopup
