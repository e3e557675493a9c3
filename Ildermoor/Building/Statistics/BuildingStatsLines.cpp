// The lines of the building statistics panel: which statistics show, their
// texts and colours, and the drawing of the column.

#include "BuildingStats.h"

#include "Components/ComponentType.h"
#include "Game/CraftStat.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Utilities/Format.h"
#include "Utilities/NumberDisplay.h"
#include "Utilities/ValueText.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

// One row of the panel's table: the statistics a craft shows when it has the
// component (ComponentType::Plan: every craft has them), and their group.
struct StatsPanelRow
{
    // Rows of one group must stand together in the table, since getLines only notices that the
    // number differs from the row before.
    int group;
    cp::ComponentType condition;
    std::vector<int> stats;
};

const std::vector<StatsPanelRow>& statsPanelRows()
{
    using cp::ComponentType;
    constexpr int separator = BuildingStats::separatorLine;
    // Table order is screen order. A component may head several rows, as Crew does in groups 5 and
    // 8, and a separator may also stand inside a row's own list.
    static const std::vector<StatsPanelRow> rows = {
        {1, ComponentType::Durability, {0}},
        {1, ComponentType::Shield, {1}},
        {2, ComponentType::Plan, {4}},
        {3, ComponentType::Plan, {2}},
        {3, ComponentType::Engine, {5, 6, 7}},
        {3, ComponentType::Thrusters, {8, 9, 10}},
        {4, ComponentType::HyperspaceEngine, {11, 12}},
        {4, ComponentType::Radar, {13}},
        {5, ComponentType::ShipSystem, {14}},
        {5, ComponentType::CargoBay, {15}},
        {5, ComponentType::Crew, {17}},
        {5, ComponentType::Hangar, {24}},
        {5, ComponentType::DockingPositions, {25}},
        {6, ComponentType::Turrets, {37, 38, 39, 21}},
        {7, ComponentType::EnergySystem, {19, 18, 20}},
        {8, ComponentType::Crew, {16, separator, 31, 32, 33, 34}},
    };
    return rows;
}

// "armed of (slots + free) (slots+free)": the turrets of a kind against
// their own slots plus the free arbitrary ones, whole numbers by truncation.
std::string turretSlotsText(double turrets, double slots, double free)
{
    const int present = int(turrets);
    const int own = int(slots);
    const int arbitrary = int(free);
    // Own and free slots are truncated apart, so the total matches the two parts shown: 3 turrets,
    // 2.6 own and 1.6 free give "3 of 3 (2+1)", although the sum before truncation is 4.2.
    return ut::format("%i of %i (%i+%i)", present, own + arbitrary, own, arbitrary);
}

bool isEnergyStat(int stat)
{
    // Relies on the energy statistics lying next to each other in CraftStat, with these two as the
    // ends.
    return stat >= int(CraftStat::RequiredEnergy) && stat <= int(CraftStat::StorableEnergy);
}

// Statistics where a smaller value is the better one.
bool lessIsBetter(int stat)
{
    return stat == 2 || stat == 11 || stat == 18 || (stat >= 31 && stat <= 36);
}

// Statistics whose change is shown without judgement.
bool changeIsNeutral(int stat)
{
    return stat == 3 || stat == 4 || stat == 16 || stat > 36;
}

} // namespace

std::vector<int> BuildingStats::getLines() const
{
    std::vector<int> lines;
    // The components are read from previewStructure, which describes a craft only once a copy was
    // made, and never from the copy, which a job may hold.
    if (getDescribedCraft() == nullptr || previewCraft == nullptr)
        return lines;
    int group = 1;
    for (const StatsPanelRow& row : statsPanelRows())
    {
        if (row.group != group)
        {
            // A group without matching rows leaves the previous separator last, and this test
            // keeps a second from following it. With neither hyperspace engine nor radar, group 4
            // adds nothing, so the step to group 5 adds no separator.
            if (!lines.empty() && lines.back() != separatorLine)
                lines.push_back(separatorLine);
            group = row.group;
        }
        if (row.condition == cp::ComponentType::Plan || previewStructure.has(row.condition))
            lines.insert(lines.end(), row.stats.begin(), row.stats.end());
    }
    // A craft without crew gets nothing from group 8, so the separator pushed on entering that
    // group would otherwise end the list.
    if (!lines.empty() && lines.back() == separatorLine)
        lines.pop_back();
    return lines;
}

void BuildingStats::formatLine(int stat, std::string& name, std::string& value, std::string& unit)
{
    const auto v = [this](int number) { return currentStats.value(CraftStat(number)); };
    name = ut::toString(CraftStat(stat));
    std::string prefix;
    switch (stat)
    {
    // Lines that show two figures read a second statistic here, while formatDelta follows only the
    // line's own number, except for the fighters.
    case 16:
        value = ut::format("%i / %i", v(16), v(17));
        break;
    case 18:
    case 19:
    case 20:
        // toSIPrefix scales the number and hands back the matching prefix, which is joined to the
        // unit below. For the other statistics the prefix stays empty.
        value = ut::toString(toSIPrefix(v(stat), prefix));
        break;
    case 24:
        name = "Fighters";
        value = ut::format("%i - %i", v(23), v(24));
        break;
    case 31:
    case 32:
    case 33:
    case 34:
        // The members present of the profession sit five numbers lower.
        value = ut::format("%i / %i", v(stat - 5), v(stat));
        break;
    case 38:
        // Free slots are the sum of 37 and 43: with 3 turrets, 2 own slots, and 1 each in 37 and
        // 43, the line reads "3 of 4 (2+2)".
        value = turretSlotsText(v(38), v(40), v(37) + v(43));
        break;
    case 39:
        value = turretSlotsText(v(39), v(41), v(37) + v(44));
        break;
    default:
        value = ut::toString(v(stat));
        break;
    }
    unit = craftStatUnit(CraftStat(stat));
    if (!unit.empty())
        unit = prefix + unit;
}

double BuildingStats::formatDelta(int stat, std::string& text, std::string& unit)
{
    const auto change = [this](int number)
    { return previewStats.value(CraftStat(number)) - currentStats.value(CraftStat(number)); };
    std::string prefix;
    double delta = change(stat);
    // The change is scaled by its own size, not the value's, so the two can carry different
    // prefixes on one line.
    if (isEnergyStat(stat))
        delta = toSIPrefix(delta, prefix);
    unit = craftStatUnit(CraftStat(stat));
    if (!unit.empty())
        unit = prefix + unit;
    text = ut::toString(delta);
    // The text joins both changes, minimum first, but the returned delta stays the maximum's and
    // so decides whether the change is drawn, its sign and its colour.
    if (stat == int(CraftStat::MaximumFighters))
        text = ut::toString(change(int(CraftStat::MinimumFighters))) + " to " + text;
    return delta;
}

Color BuildingStats::deltaColor(int stat)
{
    std::string text;
    std::string unit;
    // Only the sign matters here; the texts are thrown away.
    const double delta = formatDelta(stat, text, unit);
    if (changeIsNeutral(stat))
        return Color(1.0f, 1.0f, 1.0f);
    // A zero delta would come out red for a judged statistic, but renderOverlay asks for a colour
    // only when the change is not zero.
    const bool better = lessIsBetter(stat) ? delta < 0.0 : delta > 0.0;
    return better ? Color(0.0f, 1.0f, 0.0f) : Color(1.0f, 0.0f, 0.0f);
}

Color BuildingStats::lineColor(int stat)
{
    // Critical is tested first, so it wins when a statistic is also in warning.
    if (currentStats.isCritical(CraftStat(stat)))
        return Color(1.0f, 0.3f, 0.3f);
    if (currentStats.isWarning(CraftStat(stat)))
        return Color(1.0f, 1.0f, 0.3f);
    return Color(1.0f, 1.0f, 1.0f);
}

float BuildingStats::blockHeight() const
{
    // Separators count as full lines here although renderOverlay advances half a line for them, so
    // each leaves some extra room below the text.
    return float(lineHeight * int(getLines().size()) + 30);
}

void BuildingStats::markDirtyWhenShapeChanges()
{
    const Rendering* rendering = Rendering::getInstance();
    const glm::vec2 resolution = rendering != nullptr ? rendering->getResolution() : glm::vec2(0.0f);
    const std::size_t lineCount = getLines().size();
    // The shadow's rectangle depends on the line count and the resolution. Changed values need no
    // rebuild, because renderOverlay formats the texts anew on each call.
    if (lineCount == drawnLineCount && resolution == drawnResolution)
        return;
    drawnLineCount = lineCount;
    drawnResolution = resolution;
    setDirty(true);
}

void BuildingStats::render(UIMenu& menu)
{
    const Rendering* rendering = Rendering::getInstance();
    if (hidden || rendering == nullptr)
        return;
    const glm::vec2 screen = rendering->getResolution();
    // With 20 lines on a 1920 × 1080 screen the height is 14 × 20 + 30 = 310, so the shadow runs
    // from (1670, 385) to (1920, 695).
    const float height = blockHeight();
    // Set directly: the menu is drawing its batch, which this shape is part of.
    lower = glm::vec2(screen.x - panelWidth, (screen.y - height) * 0.5f);
    upper = glm::vec2(screen.x, lower.y + height);
    menu.drawShadow(lower, upper, layer, 0.4f);
}

void BuildingStats::renderOverlay()
{
    const Rendering* rendering = Rendering::getInstance();
    if (hidden || rendering == nullptr)
        return;
    // Made at the first draw and kept, so the font size is the lineHeight of that moment.
    if (!textRenderer)
        textRenderer = std::make_unique<TextRenderer>("Arial", lineHeight, false, false);
    const glm::vec2 screen = rendering->getResolution();
    const std::vector<int> lines = getLines();
    const glm::vec2 textEnd = screen - glm::vec2(textMargin);
    // Changes stand in a box one panel width further left.
    const glm::vec2 changeShift(panelWidth, 0.0f);
    // The same corner that render gives the shadow; a change to the placement must be made in
    // both.
    glm::vec2 pen(screen.x - panelWidth, (screen.y - blockHeight()) * 0.5f);

    for (const int stat : lines)
    {
        if (stat == separatorLine)
        {
            pen.y += float(lineHeight / 2);
            continue;
        }
        std::string name;
        std::string value;
        std::string unit;
        formatLine(stat, name, value, unit);
        // The unit must be appended before formatDelta is called, which overwrites it with the
        // change's own.
        if (!unit.empty())
            value += " " + unit;
        const Color color = lineColor(stat);
        textRenderer->renderOutlined(name, pen, textEnd, TextAlignment::Top | TextAlignment::Left, color, layer);
        textRenderer->renderOutlined(value, pen, textEnd, TextAlignment::Top | TextAlignment::Right, color, layer);

        std::string change;
        const double delta = formatDelta(stat, change, unit);
        if (delta != 0.0)
        {
            // Only the plus is added, as a negative number brings its own minus.
            change = (delta > 0.0 ? "+" : "") + change + (unit.empty() ? "" : " " + unit);
            textRenderer->renderOutlined(change, pen - changeShift, textEnd - changeShift,
                                         TextAlignment::Top | TextAlignment::Right, deltaColor(stat), layer);
        }
        pen.y += float(lineHeight);
    }
}
