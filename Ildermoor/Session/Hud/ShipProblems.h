// The HUD's strip of the craft's problems: a row of 32 x 32 icons, 10 px
// apart and centred on an element of 250 x 30 whose top edge is at y = 100
// (centred horizontally on the screen held by Rendering at construction).
// Hovering an icon while the cursor shows draws the problem's text as a
// tooltip below the mouse.
//
// Every update rebuilds the list from the craft's components, in this order:
// no crew while some is required, each profession of 1 to 4 short of
// members; an empty energy store (exactly 0), with the consumer asking most
// energy when it asks any; yaw, pitch and roll below 0.02 rad/s, as one
// problem of up to three lines; a life support below full power; for a
// craft other than a drone, damage against the player's saved plan of the
// craft's name (below 75 % of its blocks red, else below 100 % orange), and
// more than 3500 blocks (10000 for a station). A problem that the previous
// update did not have plays "interface/warning" at 0.35 and sends a ping
// out of its icon; in a second of the time of day divisible by 10 every
// icon pings whenever no ping is running. Pings grow for 0.35 s, their ages
// measured on the steady clock of Timer (the time of day restarts at
// midnight).
//
// Errors: drawing without a reachable Rendering throws std::runtime_error.
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/Hud/ProblemPing.h"
#include "Ildermoor/Session/Hud/ShipProblem.h"
#include "Ildermoor/UI/UIElement.h"
#include "Utilities/Rect.h"
#include "Utilities/Timer.h"

#include <cstddef>
#include <vector>

class Entity;
class IPlayer;
class Session;

class ShipProblems final : public UIElement
{
public:
    static constexpr float pingLifetime = 0.35f;
    static constexpr float iconSize = 32.0f;
    static constexpr float iconSpacing = 10.0f;

    explicit ShipProblems(Session* session);

    void update() override;
    void render(UIMenu& menu) override;
    void renderOverlay() override;

    void refresh();
    void updatePings();
    Rect getIconRect(size_t index);

    // The problems of the craft, in the order they are looked for; the
    // player holds the saved plans (none looked at without one).
    static std::vector<ShipProblem> findProblems(const Entity& craft, const IPlayer* player);
    // The ten-second pulse for the time of day in seconds.
    void pulse(double timeOfDay);

    Session* getSession() const { return session; }
    const std::vector<ShipProblem>& getProblems() const { return problems; }
    const std::vector<ProblemPing>& getPings() const { return pings; }

private:
    // Not owned.
    Session* session;
    std::vector<ShipProblem> problems;
    // One per problem, rebuilt when their number changes.
    std::vector<Rect> iconRects;
    std::vector<ProblemPing> pings;
    // Runs from the first updatePings; restarted by each.
    Timer pingClock;

    void addPing(size_t index);
    void renderTooltip();
    void renderPings() const;
};
