/*
 * Turns a Box into an SDL message box and the chosen button into a BoxAnswer, falling back to the
 * err_ stream without a display or when SDL fails to show it.
 */
#include "player/sdl/SdlMessageBoxes.h"

#include <SDL.h>

#include "player/DesktopHelp.h"

namespace tunvox {
namespace {
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
}  // namespace

BoxAnswer SdlMessageBoxes::show(const Box& box) {
  if (haveDisplay()) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOkId, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelId, "Cancel"},
    };
    const bool withCancel = box.buttons == BoxButtons::OkCancel;
    SDL_MessageBoxButtonData okOnly = buttons[0];
    // With no Cancel button to carry it, Escape has to press OK as well.
    okOnly.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData data{};
    data.flags = box.icon == BoxIcon::Exclamation ? SDL_MESSAGEBOX_WARNING : 0;
    data.title = box.caption.c_str();
    data.message = box.text.c_str();
    data.numbuttons = withCancel ? 2 : 1;
    data.buttons = withCancel ? buttons : &okOnly;
    // An id other than kOkId, such as this -1, gives Cancel with two buttons but Ok with one.
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) == 0)
      return chosen == kOkId || !withCancel ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }
  err_ << box.caption << ": " << box.text << '\n' << std::flush;
  return BoxAnswer::Ok;
}

}  // namespace tunvox
