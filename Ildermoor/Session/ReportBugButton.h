// The HUD's button that opens the bug report in the browser.
//
// For now a placeholder on its rectangle that draws nothing and takes no
// click (see HudPlaceholder.h).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/HudPlaceholder.h"
#include "Utilities/Rect.h"

class ReportBugButton final : public HudPlaceholder
{
public:
    explicit ReportBugButton(const Rect& rect) : HudPlaceholder(rect.lower, rect.upper) {}
};
