// Passes of the client's main loop on a clock that moves one frame step in
// each pass: for one test, every Timer (the client's frame timer among them)
// reads a ManualTimeSource, so that a number of passes is a known stretch of
// game time, however fast the machine draws them. Once the frame times hold
// only such steps (after resetFrameTimes, as the end of a session's loading
// phase does, or after 30 passes), every frame's time step is the step.
//
// Made before the passes it drives; the clock before comes back at its end.
#pragma once

#include "Utilities/tests/ManualTimeSource.h"

#include <SDL2/SDL_events.h>
#include <vector>

class Client;

class SteppedPasses
{
public:
    // About the pace at which the software renderer draws the tests' client.
    static constexpr double defaultStep = 1.0 / 30.0;

    explicit SteppedPasses(Client& client, double step = defaultStep);

    // Queues the events for SDL, moves the clock one step on and runs one pass.
    void pass(const std::vector<SDL_Event>& events = {});
    // Passes until the clock has moved on by at least the seconds since the
    // first of them.
    void passFor(double seconds);
    // How many passes that is.
    int passesIn(double seconds) const;

private:
    Client& client;
    ManualTimeSource clock;
    double step;
};
