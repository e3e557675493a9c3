#include "SteppedPasses.h"

#include "Ildermoor/Client/Client.h"

#include <SDL2/SDL.h>
#include <cmath>

SteppedPasses::SteppedPasses(Client& client, double step) : client(client), step(step) {}

void SteppedPasses::pass(const std::vector<SDL_Event>& events)
{
    for (SDL_Event event : events)
        SDL_PushEvent(&event);
    clock.advance(step);
    client.runPass();
}

void SteppedPasses::passFor(double seconds)
{
    for (int count = passesIn(seconds); count > 0; --count)
        pass();
}

int SteppedPasses::passesIn(double seconds) const
{
    // Counted, not compared with a sum of steps, whose rounding could add a pass.
    return int(std::ceil(seconds / step - 1e-9));
}
