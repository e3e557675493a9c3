// The HUD's weapon heat display at the bottom centre, 460 x 50 from
// ((W - 460) / 2, H - 110) of the screen held by Rendering at construction,
// just above the hull and shield bars.
//
// Heat bars (overlay, every frame): the craft's own weapons, then each
// turret's in the turret list's order; only weapons that heat up when they
// fire take a place. Bars are 107 px wide, four to a row 117 px apart, the
// first row 10 px above the element and each further one 20 px higher. A
// bar is a dark frame of 109 x 4 px with a fill of heat / maximum heat times
// the width (not capped), from yellow to red as the heat rises; an
// overheated one pulses from dark red to red with (sin(20 now) + 1) / 2 and
// puts a 20 x 20 flame in the same colour over its turret on screen (weapons
// of the craft itself have no turret and get no flame). A zero maximum heat
// shows the frame only.
//
// Group icons (batched, rebuilt when a turret's group or its group's switch
// changes): for each weapon group 1 to 9 that has turrets, the icon of its
// first turret in a 40 x 40 cell at left + (group - 1) x 47, numbered at the
// top in "Arial" 10; a switched-off group shows its picture 30 x 30 in grey.
// Each turret's 64 x 64 icon is rendered once and kept for the element's
// life.
//
// Errors: a turret entity without cp::Weapons throws the component lookup's
// std::runtime_error. GL names: the icon textures; destroy the element while
// the context lives. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Utilities/Color.h"

#include <map>
#include <memory>

class Entity;
class Session;
class Texture;

namespace cp
{
class Weapons;
}

class OverheatingDisplayer final : public UIElement
{
public:
    static constexpr float width = 460.0f;
    static constexpr float height = 50.0f;
    static constexpr int iconPixels = 64;

    explicit OverheatingDisplayer(Session* session);
    ~OverheatingDisplayer() override;

    void update() override;
    void render(UIMenu& menu) override;
    void renderOverlay() override;

    void renderHeatBar(const cp::Weapons& weapons, const glm::vec2& position, float barWidth);
    void cacheTurretIcon(const Entity& turret);

    // The bar's colour for heat / maximum heat, whether the weapons are
    // overheated, and the time of day.
    static Color heatColor(float ratio, bool overheated, double now);

    Session* getSession() const { return session; }
    const std::map<int, std::shared_ptr<Texture>>& getTurretIcons() const { return turretIcons; }
    const std::map<int, int>& getTurretGroups() const { return turretGroups; }
    const std::map<int, bool>& getTurretGroupActive() const { return turretGroupActive; }

private:
    // Not owned.
    Session* session;
    // By turret entity index; never emptied.
    std::map<int, std::shared_ptr<Texture>> turretIcons;
    // By turret entity index, as of the last update.
    std::map<int, int> turretGroups;
    std::map<int, bool> turretGroupActive;
};
