/*
 * Turns the state of the craft's components into a list of problems once per update and shows it
 * as icons, a tooltip and pings. An update first ages the running pings, then rebuilds the list
 * and compares it with the one before to find what is new. The batched pass draws the icons, the
 * overlay pass the tooltip and the pings. Icons, hover test and new pings share the rectangles of
 * getIconRect, so they agree on where a problem sits.
 */
#include "ShipProblems.h"

#include "Components/Crew.h"
#include "Components/EnergyConsumer.h"
#include "Components/EnergySystem.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/LifeSupport.h"
#include "Components/Name.h"
#include "Components/Plan.h"
#include "Components/Thrusters.h"
#include "Game/IPlayer.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Clock.h"
#include "Utilities/Format.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

const Color shipProblemRed(1.0f, 0.0f, 0.0f);
const Color shipProblemOrange(0.8f, 0.6f, 0.0f);

// Turning slower than this about an axis (rad/s) is reported.
constexpr double shipProblemsSlowRotation = 0.02;

// A craft with no crew at all gets the general entry and also one for each profession it is short
// of.
void findCrewProblems(const cp::Crew& crew, std::vector<ShipProblem>& found)
{
    if (crew.getSize() == 0 && crew.getRequiredCrew().getSize() != 0)
        found.push_back({"Your ship has no crew!", "data/textures/icons/backup.png", shipProblemRed});
    static const char* const shortages[] = {
        "Not enough engineers!\nYour ship can't fly at optimal speed!",
        "Not enough crew men for all armed turrets!",
        "Not enough crew men for all mining turrets!",
        "Not enough mechanics!\nYour ship will slowly take damage!",
    };
    for (int profession = 1; profession <= 4; ++profession)
    {
        // Professions count from 1 and the texts from 0, so profession 4 takes shortages[3].
        if (crew.getMembers(profession) < crew.getRequiredMembers(profession))
            found.push_back({shortages[profession - 1], cp::Crew::professionIcon(profession), shipProblemRed});
    }
}

void findEnergyProblems(const cp::EnergySystem& energy, std::vector<ShipProblem>& found)
{
    if (energy.getEnergy() != 0.0)
        return;
    found.push_back({"Your ship is using up more energy that it can produce!", "data/textures/icons/electric.png",
                     shipProblemOrange});
    const cp::EnergyConsumer* hungriest = nullptr;
    for (const cp::EnergyConsumer* consumer : energy.getConsumers())
    {
        // The first consumer is taken whatever it asks for; after that only a strictly greater
        // demand replaces it, so the earlier one wins a tie.
        if (hungriest == nullptr || float(consumer->getRequiredEnergy()) > float(hungriest->getRequiredEnergy()))
            hungriest = consumer;
    }
    // Even the hungriest consumer may ask for nothing, and then none is named.
    if (hungriest != nullptr && float(hungriest->getRequiredEnergy()) > 0.0f)
        found.push_back({ut::format("Your %s is using up all your energy!", hungriest->getName()), hungriest->getIcon(),
                         shipProblemOrange});
}

void findRotationProblems(const cp::Thrusters& thrusters, std::vector<ShipProblem>& found)
{
    std::string text;
    // The break goes in front of every line but the first, so the text neither starts nor ends
    // with one.
    const auto addLine = [&text](const char* line) { text += (text.empty() ? "" : "\n") + std::string(line); };
    if (thrusters.yaw < shipProblemsSlowRotation)
        addLine("Your yaw rotation speed is bad.");
    if (thrusters.pitch < shipProblemsSlowRotation)
        addLine("Your pitch rotation speed is bad.");
    if (thrusters.roll < shipProblemsSlowRotation)
        addLine("Your roll rotation speed is bad.");
    if (!text.empty())
        found.push_back({text, "data/textures/icons/thrusters.png", shipProblemRed});
}

void findPlanProblems(const Entity& craft, int type, const IPlayer* player, std::vector<ShipProblem>& found)
{
    const size_t blocks = craft.get<cp::Plan>().getItems().size();
    const auto* name = craft.tryGet<cp::Name>();
    // Without a name or a player there is no plan to compare with and the damage check is skipped;
    // the block limit below still applies.
    const std::shared_ptr<BlockPlan> saved =
        name != nullptr && player != nullptr ? player->getShipPlan(name->getName()) : nullptr;
    if (saved != nullptr)
    {
        const size_t savedBlocks = saved->getItems().size();
        const char* const repairHint = "\nRepair it in the building mode or at a repair dock.";
        // With 1000 saved blocks, 749 are reported in red, 750 to 999 in orange, and 1000 or more
        // not at all.
        if (float(blocks) < 0.75f * float(savedBlocks))
            found.push_back({std::string("Your ship is severely damaged!") + repairHint,
                             "data/textures/icons/edge-crack.png", shipProblemRed});
        else if (blocks < savedBlocks)
            found.push_back({std::string("Your ship is damaged!") + repairHint, "data/textures/icons/edge-crack.png",
                             shipProblemOrange});
    }
    const size_t limit = type == 3 ? 10000 : 3500;
    // The limit itself is still allowed: at 3500, only the 3501st block brings the message.
    if (blocks > limit)
        found.push_back({"Your craft has a lot of blocks!\nVantrel has to run on weak systems as well,\nso if you're "
                         "designing a ship for the game,\ndon't use too many blocks.",
                         "data/textures/icons/cubestack.png", shipProblemRed});
}

} // namespace

ShipProblems::ShipProblems(Session* session) : session(session)
{
    setSize(glm::vec2(250.0f, 30.0f));
    centerOnScreen();
    // Only the x of the centring is kept; y is replaced by the fixed 100.
    setPosition(glm::vec2(lower.x, 100.0f));
}

void ShipProblems::update()
{
    UIElement::update();
    // Ages the pings before refresh adds new ones, so a fresh ping starts at 0 and is not charged
    // with the time since the last update.
    updatePings();
    refresh();
}

// Each check runs only when the craft has the component it reads, so a missing component counts as
// no problem. The order of the checks is the order of the icons in the row.
std::vector<ShipProblem> ShipProblems::findProblems(const Entity& craft, const IPlayer* player)
{
    std::vector<ShipProblem> found;
    if (const auto* crew = craft.tryGet<cp::Crew>())
        findCrewProblems(*crew, found);
    if (const auto* energy = craft.tryGet<cp::EnergySystem>())
        findEnergyProblems(*energy, found);
    if (const auto* thrusters = craft.tryGet<cp::Thrusters>())
        findRotationProblems(*thrusters, found);
    if (const auto* lifeSupport = craft.tryGet<cp::LifeSupport>();
        lifeSupport != nullptr && lifeSupport->getEnergyFactor() < 1.0f)
        found.push_back({"Your life support doesn't have enough power, your crewmen may die!", lifeSupport->getIcon(),
                         shipProblemRed});
    const auto* type = craft.tryGet<cp::EntityType>();
    // A craft without a type counts as 0, so its plan is still checked, with the lower block
    // limit.
    const int typeValue = type != nullptr ? type->getEntityType() : 0;
    if (craft.tryGet<cp::Plan>() != nullptr && typeValue != 2)
        findPlanProblems(craft, typeValue, player, found);
    return found;
}

void ShipProblems::refresh()
{
    // The old list is moved out for the comparison. The clear() then guarantees an empty list,
    // which is also the result when there is no craft.
    const std::vector<ShipProblem> previous = std::move(problems);
    problems.clear();
    if (const Entity* craft = session->getCraft())
        problems = findProblems(*craft, session->getPlayer());

    // Also true when a problem has only gone away: the row is redrawn then, but nothing sounds or
    // pings.
    if (problems != previous)
    {
        for (size_t i = 0; i < problems.size(); ++i)
        {
            // Equality covers text, icon and colour, so damage that goes from orange to red counts
            // as a new problem.
            if (std::find(previous.begin(), previous.end(), problems[i]) != previous.end())
                continue;
            if (SoundManager* sound = SoundManager::instance())
                sound->play("interface/warning", 0.35f);
            addPing(i);
        }
        setDirty(true);
    }
    // Comes after the new problems have pinged, because any running ping holds the pulse back.
    pulse(getCurrentTime());
}

void ShipProblems::pulse(double timeOfDay)
{
    // The time is cut to whole seconds: 20.4 becomes 20 and passes, 21.0 does not. As a ping lasts
    // 0.35 s, the row can pulse about three times within that second.
    if (int(timeOfDay) % 10 != 0 || !pings.empty())
        return;
    for (size_t i = 0; i < problems.size(); ++i)
        addPing(i);
}

void ShipProblems::addPing(size_t index)
{
    const Rect rect = getIconRect(index);
    // Position, colour and icon are copied, so a ping runs on from where it started even if its
    // problem vanishes or the row shifts.
    pings.push_back({(rect.lower + rect.upper) * 0.5f, problems[index].color, 0.0f, problems[index].icon});
}

void ShipProblems::updatePings()
{
    float elapsed = 0.0f;
    // On the first call the clock is not running yet and no time is added.
    if (pingClock.isRunning())
        elapsed = float(pingClock.getSeconds());
    pingClock.restart();
    for (ProblemPing& ping : pings)
        ping.age += elapsed;
    std::erase_if(pings, [](const ProblemPing& ping) { return ping.age > pingLifetime; });
}

// The index must be below the number of problems.
Rect ShipProblems::getIconRect(size_t index)
{
    if (iconRects.size() != problems.size())
    {
        const int count = int(problems.size());
        // Three icons take 32 * 3 + 10 * 2 = 116 px, so the row starts 58 px left of the element's
        // middle. The max keeps an empty list from counting a negative gap.
        const int rowWidth = int(iconSize) * count + int(iconSpacing) * std::max(count - 1, 0);
        const int first = int((lower.x + upper.x) * 0.5f - float(rowWidth / 2));
        iconRects.assign(problems.size(), Rect());
        for (int k = 0; k < count; ++k)
        {
            const glm::vec2 corner(float(first + k * int(iconSize + iconSpacing)), lower.y);
            iconRects[size_t(k)].setBounds(corner, corner + glm::vec2(iconSize));
        }
    }
    return iconRects[index];
}

void ShipProblems::render(UIMenu& menu)
{
    if (hidden)
        return;
    Rendering& rendering = requireRendering("ShipProblems::render");
    for (size_t i = 0; i < problems.size(); ++i)
    {
        const Rect rect = getIconRect(i);
        menu.drawHighlightedPicture(rect.lower, rect.upper, problems[i].color, rendering.getTexture(problems[i].icon),
                                    layer);
    }
}

void ShipProblems::renderOverlay()
{
    if (hidden)
        return;
    renderTooltip();
    renderPings();
}

void ShipProblems::renderTooltip()
{
    const Input* input = Input::getInstance();
    if (input == nullptr || !input->isMouseVisible() || problems.empty())
        return;
    const glm::vec2 mouse = input->getMousePosition();
    // The icons lie apart from each other, so at most one holds the mouse and at most one tooltip
    // is drawn.
    for (size_t i = 0; i < problems.size(); ++i)
    {
        if (!getIconRect(i).containsStrictly(mouse))
            continue;
        UITooltip tooltip;
        tooltip.addLine(UITooltipLine{false, false, Color(255, 255, 255), problems[i].text});
        tooltip.drawAt(mouse.x, mouse.y);
    }
}

void ShipProblems::renderPings() const
{
    if (pings.empty())
        return;
    requireRendering("ShipProblems::renderOverlay").setBlendMode(Rendering::BlendMode::Alpha);
    // Swings between 0 and 1 a little more than three times a second, and below mixes the
    // problem's colour towards white.
    const float blink = std::clamp((std::sin(20.0f * float(getCurrentTime())) + 1.0f) * 0.5f, 0.0f, 1.0f);
    for (const ProblemPing& ping : pings)
    {
        // Half the edge length: 16 px at age 0, which is the icon's own size, and 16 + 80 * 0.35 =
        // 44 px at the end.
        const float u = 16.0f + 80.0f * ping.age;
        const glm::vec3 base = ping.color.toVec3();
        const glm::vec3 rgb = base + (glm::vec3(1.0f) - base) * blink;
        float alpha = 0.0f;
        // The alpha holds at 0.12 for 0.25 s and then falls in a straight line: at 0.3 s it is
        // 0.12 - 0.12 * 0.05 * 10 = 0.06, and at 0.35 s it reaches 0.
        if (ping.age <= 0.25f)
            alpha = 0.12f;
        else if (ping.age < pingLifetime)
            alpha = 0.12f - 0.12f * (ping.age - 0.25f) * 10.0f;
        // With four values the alpha comes first.
        const Color colour(alpha, rgb.r, rgb.g, rgb.b);
        // Six faint copies, their half sizes 1 px apart, overlap, so the echo is strongest where
        // all of them cover it and thins out at its edges.
        for (int step = -3; step <= 2; ++step)
        {
            const glm::vec2 half(u + float(step));
            QuadRenderer::renderSymbol(ping.position - half, ping.position + half, ping.icon, colour, 1.0f, false,
                                       layer);
        }
    }
}
