/*
 * Turns a craft's statistics into a two-sided column of coloured text. setEntity takes the type
 * and the numbers; render then picks the list for that type and, entry by entry, asks formatStat
 * for the texts and getStatColor for the colour. Both read the shared statistics member and
 * compute nothing about the craft themselves, so drawing after a change of the craft needs another
 * setEntity.
 */
#include "UIShipStatsDisplayer.h"

#include "UIMenu.h"

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Utilities/Color.h"
#include "Utilities/NumberDisplay.h"

#include <cstdint>
#include <sstream>

namespace
{

const char* const statsFontName = "Arial";

constexpr int statsGap = UIShipStatsDisplayer::gapEntry;

// Entries are raw CraftStat numbers that render casts back, so renumbering that enum changes which
// lines appear without a compile error. Their order is the order on screen.
const std::vector<int> longStatList = {
    0,  1,  4,  3,  statsGap, 2,  5,  6,  7,  8,  9,  10, statsGap, 11, 12, 13, statsGap,
    14, 15, 24, 17, 21,       statsGap, 19, 18, 20, statsGap, 31, 32, 33, 34, 35, statsGap, 36,
};

const std::vector<int> droneStatList = {
    0, 4, 3, statsGap, 2, 5, 6, 7, 8, 9, 10, statsGap, 11, 12, 13, statsGap, 15, 21,
};

// The stream's default form of a number: at most six significant digits.
template <typename Number> std::string statNumberText(Number number)
{
    // Large amounts switch to exponent form: 1234567.0 becomes "1.23457e+06".
    std::ostringstream text;
    text << number;
    return text.str();
}

// The required crew of a profession sits five numbers above the present crew.
constexpr int presentCrewOffset = 5;

} // namespace

UIShipStatsDisplayer::UIShipStatsDisplayer(const glm::vec2& lower, const glm::vec2& upper) : UIElement(lower, upper)
{
}

void UIShipStatsDisplayer::setEntity(const Entity& entity)
{
    entityType = entity.get<cp::EntityType>().getEntityType();
    statistics.compute(entity);
}

void UIShipStatsDisplayer::formatStat(CraftStat stat, std::string& label, std::string& value, std::string& unit)
{
    label = statNumberText(stat);
    // Stays empty except for the energies, so other units are printed as they are.
    std::string prefix;
    const double amount = statistics.value(stat);
    switch (stat)
    {
    case CraftStat::Thrust:
    case CraftStat::MaxVelocity:
        value = statNumberText(amount);
        // A reduced value shows what share is left: 1200 at a factor of 0.75 reads "1200 (75%)".
        // At a factor of 1 or more the number stands alone.
        if (statistics.factor(stat) < 1.0f)
            value += " (" + statNumberText(statistics.factor(stat) * 100.0f) + "%)";
        break;
    case CraftStat::RequiredEnergy:
    case CraftStat::GeneratedEnergy:
    case CraftStat::StorableEnergy:
        value = statNumberText(toSIPrefix(amount, prefix));
        break;
    case CraftStat::MaximumFighters:
        label = "Fighters";
        // One line covers two statistics, so the label is replaced by a common one: 4 and 12 read
        // "4 - 12".
        value = statNumberText(statistics.value(CraftStat::MinimumFighters)) + " - " + statNumberText(amount);
        break;
    case CraftStat::RequiredGunners:
    case CraftStat::RequiredMiners:
    case CraftStat::RequiredEngineers:
    case CraftStat::RequiredMechanics:
    case CraftStat::RequiredPilots:
        // Present crew comes first, then required, such as "3 / 5". The subtraction holds only
        // while both groups of the enum list the professions in the same order.
        value = statNumberText(statistics.value(CraftStat(int(stat) - presentCrewOffset))) + " / " +
                statNumberText(amount);
        break;
    case CraftStat::CrewPay:
        value = createMonetaryString(int64_t(amount));
        break;
    default:
        value = statNumberText(amount);
        break;
    }
    unit = craftStatUnit(stat);
    // Without this test a statistic that has no unit would show a bare prefix.
    if (!unit.empty())
        unit = prefix + unit;
}

Color UIShipStatsDisplayer::getStatColor(CraftStat stat)
{
    if (statistics.isCritical(stat))
        return Color(1.0f, 0.3f, 0.3f);
    if (statistics.isWarning(stat))
        return Color(1.0f, 1.0f, 0.3f);
    return Color(1.0f, 1.0f, 1.0f);
}

const std::vector<int>& UIShipStatsDisplayer::getStatList() const
{
    return entityType == droneEntityType ? droneStatList : longStatList;
}

void UIShipStatsDisplayer::render(UIMenu& menu)
{
    if (hidden)
        return;
    const std::vector<int>& list = getStatList();
    // The long list has 34 entries, so at size 14 the block is 34 * 14 + 30 = 506 pixels high; in
    // an element 600 high it starts 47 below the upper edge. A block taller than the element
    // starts above it.
    const float blockHeight = float(fontSize * int(list.size()) + 30);
    const float left = upper.x - columnWidth;
    const float right = upper.x;
    const float top = lower.y + (upper.y - lower.y - blockHeight) * 0.5f;
    const float bottom = top + blockHeight;

    menu.setFont(statsFontName, fontSize, false, false);
    float y = top;
    for (const int entry : list)
    {
        // Tested before the cast below, because a gap is not a statistic and has no text or
        // colour.
        if (entry == gapEntry)
        {
            y += float(fontSize / 2);
            continue;
        }
        std::string label;
        std::string value;
        std::string unit;
        formatStat(CraftStat(entry), label, value, unit);
        if (!unit.empty())
            value += " " + unit;
        const Color color = getStatColor(CraftStat(entry));
        menu.drawWrappedText(label, {left, y}, {right, bottom}, TextAlignment::Top | TextAlignment::Left, color,
                             layer);
        menu.drawWrappedText(value, {left, y}, {right, bottom}, TextAlignment::Top | TextAlignment::Right, color,
                             layer);
        y += float(fontSize);
    }
}
