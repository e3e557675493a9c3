/*
 * Fixes the icon and tooltip of this quick button and builds the report's address afresh on each
 * press.
 */
#include "ReportBugButton.h"

#include "Ildermoor/Session/BugReport.h"
#include "Utilities/ProcessLauncher.h"
#include "Utilities/Rect.h"

ReportBugButton::ReportBugButton(const Rect& rect) : QuickMenuButton(rect, "data/textures/icons/earwig.png")
{
    setTooltip("Report a Bug");
}

void ReportBugButton::onPressed()
{
    openInShell(buildBugReportUrl());
}
