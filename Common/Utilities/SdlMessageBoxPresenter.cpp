/*
 * Shows a message in an SDL box and returns 1, or writes it to stderr as "caption: text" and
 * returns 0 when dialogs cannot be shown or SDL reports a failure. Either way the message is put
 * out once.
 */
#include "SdlMessageBoxPresenter.h"

#include <SDL2/SDL_messagebox.h>
#include <cstdlib>
#include <iostream>

namespace
{

bool environmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool SdlMessageBoxPresenter::canShowDialogs()
{
    // Exactly "1" switches dialogs off; "0" or "true" leaves them on.
    const char* noDialogs = std::getenv("VANTREL_NO_DIALOGS");
    if (noDialogs != nullptr && std::string(noDialogs) == "1")
        return false;
    return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
}

int SdlMessageBoxPresenter::show(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    if (!canShowDialogs())
    {
        std::cerr << caption << ": " << text << std::endl;
        return 0;
    }

    const Uint32 flags = kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
    {
        std::cerr << caption << ": " << text << std::endl;
        return 0;
    }
    return 1;
}
