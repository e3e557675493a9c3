// The default message box presenter: an SDL box where a display exists and
// dialogs are not switched off (VANTREL_NO_DIALOGS=1), else a console line.
#pragma once

#include "MessageBoxPresenter.h"

class SdlMessageBoxPresenter : public MessageBoxPresenter
{
public:
    int show(MessageBoxKind kind, const std::string& caption, const std::string& text) override;

    // A display is reachable and dialogs are not switched off.
    static bool canShowDialogs();
};
