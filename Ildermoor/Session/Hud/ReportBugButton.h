// The HUD's button that opens the bug report in the browser ("earwig.png",
// tooltip "Report a Bug"), on the rectangle the HUD gives it.
//
// Threads: the main thread only.
#pragma once

#include "QuickMenuButton.h"

class Rect;

class ReportBugButton final : public QuickMenuButton
{
public:
    explicit ReportBugButton(const Rect& rect);

    // The report's address goes to the desktop's opener as one argument.
    void onPressed() override;
};
