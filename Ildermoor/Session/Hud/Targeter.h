// The HUD's target markers while the player flies: corner brackets around
// the entities under the cursor and around every entity with an energy
// system (with small hull and shield bars over the player's own ones), the
// selected target with its bars, distance caption, off-screen pointer and
// direction arrow, the docks of a near station with the docking prompt, and
// a pulsing marker towards the player's target sector. The Select action at
// the cursor chooses the target.
//
// The element has an empty rectangle and draws nothing into the menu's
// batches: renderOverlay makes a fresh Indicators and IndicatorRenderer each
// frame, draws arrows, pointers and captions at once and all brackets and
// bars of the frame in one batch at its end, with alpha blending. Nothing
// is drawn without scene, player or craft, or in building mode. The
// selected target lives in the craft's control unit (ClientPlayer's
// selected object), not here.
//
// Selection at a screen point: the target is cleared first; then the plan
// entity (the craft included) whose pick-ray hit lies nearest to the player
// camera wins; without a hit, the entity whose marker square strictly
// contains the point and lies nearest to it, the craft only when no other
// square contains the point.
//
// Bars under a marker of centre (x, y) and size s, with half = s / 2 and
// t = s / 15 (integer divisions): thickness 2 when t >= 2, else 1; the hull
// bar from x - half + 3 to x + half - 3 with its bottom at y + half - 3, the
// shield bar 5 (t >= 2) or 4 px higher; the fraction is not clamped.
//
// Errors: the component lookup's std::runtime_error for a target without
// cp::Position when its block or dock is placed, a craft without cp::Position
// or cp::Plan where they are needed. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Utilities/Color.h"

#include <string>

class Entity;
class IndicatorRenderer;
class Indicators;
class Session;
struct Indicator;

class Targeter final : public UIElement
{
public:
    static constexpr int selectAction = 41;
    static constexpr int interactAction = 84;
    static constexpr int mouseDevice = 1;
    static constexpr int keyboardDevice = 0;
    static constexpr int buildingStateKind = 2;

    explicit Targeter(Session* session) : session(session) {}

    void render(UIMenu&) override {}
    void renderOverlay() override;
    // Everything of a frame but the final batch: arrows, pointers and
    // captions at once, brackets and bars into the renderer. False when
    // nothing is to be drawn (no scene, player or craft, or building mode).
    bool drawMarks(IndicatorRenderer& renderer) const;
    bool selectAt(const glm::vec2& point);

    Session* getSession() const { return session; }

    static void drawHullBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, Color fill,
                            int layer);
    static void drawShieldBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, int layer);
    // The pulsing size of the target sector's marker at a time of day (s).
    static int sectorMarkerSize(double now);

protected:
    bool onMouseDown(int button) override;
    bool onKeyDown(int key) override;

private:
    // Not owned.
    Session* session;

    bool selectIfBound(int button, int device);
    bool isFlying() const;
    void drawCursorBrackets(IndicatorRenderer& renderer, const Indicators& indicators, const glm::vec2& cursor,
                            Entity& craft) const;
    void drawEnergySystemBrackets(IndicatorRenderer& renderer, const Indicators& indicators, Entity& craft) const;
    void drawSelectedTarget(IndicatorRenderer& renderer, const Indicators& indicators, const glm::vec2& cursor,
                            Entity& target, Entity& craft) const;
    void drawTargetHealth(IndicatorRenderer& renderer, const Indicators& indicators, const Indicator& marker,
                          const glm::vec2& cursor, Entity& target) const;
    void drawDocks(IndicatorRenderer& renderer, const Indicators& indicators, Entity& target, Entity& craft) const;
    void drawTargetSector(IndicatorRenderer& renderer, const Indicators& indicators, Entity& craft) const;
    Entity* pickByRay(const glm::vec2& point) const;
    Entity* pickBySquare(const Indicators& indicators, const glm::vec2& point) const;
    static void drawBar(IndicatorRenderer& renderer, const Indicator& indicator, float fraction, int raise,
                        Color background, Color fill, int layer);
    static void drawCaption(const std::string& text, const glm::vec2& at, const Color& color, int layer);
};
