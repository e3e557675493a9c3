// The text of the debug overlay: lines queued during a frame and drawn from a
// start position downwards. Later work fills it in with the font, the text
// meshes and their cache; for now the queue only keeps the lines and
// drawing draws nothing.
//
// Positions are pixels of the current render target; the filled-in default
// renderer draws with the font "Xolonium" at size 13.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

#include <string>
#include <vector>

class TextRenderer
{
public:
    // One queued line and where it goes.
    struct QueuedText
    {
        std::u16string text;
        int x = 0;
        int y = 0;
    };

    // Keeps the line until clearQueue.
    void queueText(const std::u16string& text, int x, int y);
    // Draws the queued lines from (x, y) downwards.
    void renderQueue(int x, int y, int layer);
    void clearQueue();
    const std::vector<QueuedText>& getQueue() const { return queue; }

    // Called once a frame: drops the cached text meshes unused for more than
    // two frames.
    static void ageMeshCache();
    // Drops every cached text mesh.
    static void clearMeshCache();

private:
    std::vector<QueuedText> queue;
};
