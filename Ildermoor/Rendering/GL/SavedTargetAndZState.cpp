/*
 * Scopes must nest: the destructor pops whatever lies in front of the two stacks, not an entry of
 * its own.
 */
#include "SavedTargetAndZState.h"

#include "Rendering.h"

SavedTargetAndZState::SavedTargetAndZState(Rendering& rendering) : rendering(rendering)
{
    rendering.pushRenderTarget();
    rendering.pushZBufferState();
}

SavedTargetAndZState::~SavedTargetAndZState()
{
    rendering.popZBufferState();
    rendering.popRenderTarget();
}
