/*
 * Keeps one flag, so several skipped calls become a single note.
 */
#include "GLEntryPoint.h"

namespace
{

bool skippedCall = false;

} // namespace

void noteSkippedGLCall()
{
    skippedCall = true;
}

bool takeSkippedGLCallNote()
{
    const bool skipped = skippedCall;
    skippedCall = false;
    return skipped;
}
