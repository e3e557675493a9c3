// Saves a Rendering's render target and its z-buffer pair (write and test)
// for the length of a scope and puts both back when the scope ends, also when
// a drawing step throws. Passes that draw into textures of their own use it so
// that the caller's target and depth state come back whatever they do.
//
// Threads: the thread of the GL context only.
#pragma once

class Rendering;

class SavedTargetAndZState
{
public:
    explicit SavedTargetAndZState(Rendering& rendering);
    ~SavedTargetAndZState();

    SavedTargetAndZState(const SavedTargetAndZState&) = delete;
    SavedTargetAndZState& operator=(const SavedTargetAndZState&) = delete;

private:
    Rendering& rendering;
};
