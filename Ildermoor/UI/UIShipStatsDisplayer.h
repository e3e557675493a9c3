// A passive element that lists one craft's statistics as a column of lines:
// the label on the left, the value with its unit on the right, each line in
// a colour that marks problems. The statistics are computed once, when an
// entity is given, and drawn from then on; later changes of the craft are not
// followed.
//
// Lists: an entry is a CraftStat number or gapEntry (half a line). A drone
// (entity type 2) gets the short list of 15 statistics and 3 gaps, every
// other craft the long one of 28 statistics and 6 gaps. Before the first
// setEntity the type is 0, so the long list shows, every value 0.
//
// Drawing: "Arial" at fontSize, a column 250 pixels wide hanging from the
// element's right edge, the block of lines (fontSize per line, gaps counted
// as full lines) centred vertically in the element; a gap advances by
// fontSize / 2 (integer division). Labels and values longer than the column
// overlap. No input of its own, no tooltip, no overlay.
//
// Errors: setEntity throws the component lookup's std::runtime_error
// "Component EntityType not found" (nothing changed) or, from
// CraftStatistics::compute, "Component Plan not found" (the type is taken,
// the statistics stay). Threads: the main thread only.
#pragma once

#include "UIElement.h"

#include "Game/CraftStat.h"
#include "Game/CraftStatistics.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

class Color;
class Entity;

class UIShipStatsDisplayer : public UIElement
{
public:
    static constexpr int gapEntry = -1;
    static constexpr int droneEntityType = 2;
    static constexpr float columnWidth = 250.0f;

    UIShipStatsDisplayer(const glm::vec2& lower, const glm::vec2& upper);

    // The entity's type, then its statistics at this moment. Marks nothing
    // dirty: the owner does that.
    void setEntity(const Entity& entity);

    // The three texts of one line; the unit carries the SI prefix of the
    // energies ("kW", "MJ").
    void formatStat(CraftStat stat, std::string& label, std::string& value, std::string& unit);
    // Critical red (255, 77, 77) before warning yellow (255, 255, 77), else white.
    Color getStatColor(CraftStat stat);
    // The list for the current entity type, gaps included.
    const std::vector<int>& getStatList() const;

    void render(UIMenu& menu) override;
    void renderOverlay() override {}

    // The text size and the line height in pixels.
    int fontSize = 14;
    CraftStatistics statistics;
    // The cp::EntityType of the last entity given; 2 is a drone.
    int entityType = 0;
};
