// Saves a Rendering's z-buffer pair (write and test) for the length of a
// scope and puts it back when the scope ends, also when a drawing step
// throws. Immediate overlays (tooltip boxes) switch depth off inside it.
//
// Threads: the thread of the GL context only.
#pragma once

class Rendering;

class SavedZBufferState
{
public:
    explicit SavedZBufferState(Rendering& rendering);
    ~SavedZBufferState();

    SavedZBufferState(const SavedZBufferState&) = delete;
    SavedZBufferState& operator=(const SavedZBufferState&) = delete;

private:
    Rendering& rendering;
};
