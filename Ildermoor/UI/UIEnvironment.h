// What the element tree asks of the rest of the client: whether the mouse
// is visible and the cursor shown, drawing an element's tooltip and playing an
// interface sound. One process-wide instance answers; the client installs
// one that reaches the input device, the tooltip box and the sound system, and
// tests install one that records. The default answers: mouse visible, cursor
// shown; it draws and plays nothing.
//
// Positions are window pixels; a volume runs from 0 to 1. Threads: the main
// thread only; install before the tree is used and keep the installed object
// alive while it is installed.
#pragma once

#include "UITooltipLine.h"

#include <string>
#include <vector>

class UIEnvironment
{
public:
    virtual ~UIEnvironment() = default;

    // The one answering now: the installed environment or the default.
    static UIEnvironment& get();
    // Makes the given environment (not owned) answer from now on, or the
    // default again for null; returns the one installed before (null for the
    // default).
    static UIEnvironment* install(UIEnvironment* environment);

    // False while the mouse steers (relative mouse mode).
    virtual bool isMouseVisible() const;
    // Whether the mouse cursor is drawn at the moment.
    virtual bool isCursorShown() const;
    // Draws the lines as a tooltip box placed below (x, y), at once.
    virtual void drawTooltip(const std::vector<UITooltipLine>& lines, int x, int y);
    // Plays the sound (its name below the sound folder) at the listener.
    virtual void playSound(const std::string& name, float volume);
};

// For one scope, an environment of the caller's is installed; the one before
// comes back at the end.
class ScopedUIEnvironment
{
public:
    explicit ScopedUIEnvironment(UIEnvironment& environment) : previous(UIEnvironment::install(&environment)) {}
    ~ScopedUIEnvironment() { UIEnvironment::install(previous); }
    ScopedUIEnvironment(const ScopedUIEnvironment&) = delete;
    ScopedUIEnvironment& operator=(const ScopedUIEnvironment&) = delete;

private:
    UIEnvironment* previous;
};
