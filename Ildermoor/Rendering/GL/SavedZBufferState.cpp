/*
 * Scopes must nest, as the destructor pops whichever pair lies in front.
 */
#include "SavedZBufferState.h"

#include "Rendering.h"

SavedZBufferState::SavedZBufferState(Rendering& rendering) : rendering(rendering)
{
    rendering.pushZBufferState();
}

SavedZBufferState::~SavedZBufferState()
{
    rendering.popZBufferState();
}
