// Where a new window size goes besides the renderer. The input device lives
// above the rendering core, which cannot call it: it installs its own
// setResolution here, and Rendering::setResolution calls whatever is
// installed with the width and height in whole pixels. Nothing is installed
// at first, and then a call does nothing.
//
// Threads: the main thread only; nothing is locked.
#pragma once

#include <functional>

class ResolutionHook
{
public:
    using Receiver = std::function<void(int width, int height)>;

    // Makes the receiver the one called (an empty one for none); returns the
    // one it replaces.
    static Receiver install(Receiver receiver);
    static void notify(int width, int height);

private:
    static Receiver& getReceiver();
};
