/*
 * Works out the tutorial hints on each update and draws them in one shaded box. update calls
 * collectHints, which chooses the building or the flying rules; these look at the player, the
 * craft, the selection and the keys held, and append their texts to a list. The rules also record
 * in the shared Progress what the player has done, so they have to run every frame, not just when
 * something is drawn. They use the session and its player unchecked and rely on the tests in
 * update and collectHints. render only joins and draws the stored list.
 */
#include "HintDisplayer.h"

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Intersection.h"
#include "Components/Owner.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Plans/Resources.h"

#include <boost/format.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace
{

constexpr int droneType = 2;
constexpr int stationType = 3;
const char* const hintFontName = "Arial";

// The entity type where the entity has one; rules pass over an entity
// without it rather than fail the frame.
const cp::EntityType* hintEntityType(const Entity* entity)
{
    return entity != nullptr ? entity->tryGet<cp::EntityType>() : nullptr;
}

// Both entities have an intersection component; their distance, else negative.
float hintDistance(const Entity* a, const Entity* b)
{
    const auto* first = a != nullptr ? a->tryGet<cp::Intersection>() : nullptr;
    const auto* second = b != nullptr ? b->tryGet<cp::Intersection>() : nullptr;
    // The negative result stands for an unknown distance. It fails a "farther than" test by
    // itself, but passes a "nearer than" test, so callers of that sort must rule it out first.
    if (first == nullptr || second == nullptr)
        return -1.0f;
    return first->getDistance(*second);
}

} // namespace

HintDisplayer::HintDisplayer(Session* session) : session(session), gameInput(&GameInput::instance())
{
}

HintDisplayer::~HintDisplayer() = default;

HintDisplayer::Progress& HintDisplayer::progress()
{
    static Progress shared;
    return shared;
}

void HintDisplayer::renderOverlay()
{
}

void HintDisplayer::update()
{
    // collectHints uses the session without a test, so this check has to come first. The return
    // also skips the base's update.
    if (session == nullptr || session->getScene() == nullptr)
        return;
    std::vector<std::string> fresh = collectHints();
    // Texts and order are both compared, so a key bound anew changes the text and brings a redraw
    // as well.
    if (fresh != hints)
    {
        hints = std::move(fresh);
        setDirty(true);
    }
    UIElement::update();
}

std::vector<std::string> HintDisplayer::collectHints()
{
    std::vector<std::string> collected;
    ClientPlayer* player = session->getPlayer();
    // Set before the return below, so that the craft of a player who is gone does not linger in
    // the member.
    craft = player != nullptr ? player->getCraft() : nullptr;
    if (player == nullptr)
        return collected;
    // Without a client or settings the pointer is null, and both tests below then count the hints
    // as switched on.
    const UserSettings* settings = session->getClient() != nullptr ? session->getClient()->getSettings() : nullptr;
    // Building mode is decided first: a player who is building gets no flying hints, even with a
    // craft and with the building hints switched off.
    if (player->getStateKind() == PlayerState::building)
    {
        if (settings == nullptr || settings->showBuildingHints)
            addBuildingHints(collected);
    }
    else if (craft != nullptr)
    {
        // With the hints switched off the rules do not run at all, so keys held in that time do
        // not count as used.
        if (settings == nullptr || settings->showHints)
            addFlyingHints(collected);
    }
    return collected;
}

void HintDisplayer::addBuildingHints(std::vector<std::string>& out)
{
    // The cast serves only as a test that the state object really is the building state; its
    // result is not used further.
    if (dynamic_cast<PlayerBuildingState*>(&session->getPlayer()->getState()) == nullptr)
        return;
    out.push_back("Press F1 to show the building hotkeys.");
    out.push_back(boost::str(boost::format("Use %s to select a block or turret. Hold CTRL to select multiple blocks.") %
                             keyName(GameInput::Select)));
}

void HintDisplayer::addFlyingHints(std::vector<std::string>& out)
{
    // The order of the calls is the order of the hints in the box. The rules expect a player and a
    // craft, which collectHints has checked.
    addTurnHint(out);
    addThrustHint(out);
    addTargetHints(out);
    addResourceHint(out);
    addFoundShipHint(out);
    addBuildHint(out);
    addEnterShipHint(out);
    addStationHint(out);
    addMoneyHint(out);
}

void HintDisplayer::addTurnHint(std::vector<std::string>& out)
{
    // Each control style has its own set, so progress in one does not carry over: actions 5 and 6
    // stand in both turn sets, and holding them with keyboard steering leaves the mouse hint in
    // place.
    switch (gameInput->getControlStyle().type)
    {
    case GameInput::ControlStyle::KeyboardSteering:
        addKeyHint(progress().keyboardTurn, "Press %s to turn your ship around.", out);
        break;
    case GameInput::ControlStyle::MouseSteering:
        addKeyHint(progress().mouseTurn, "Use the mouse to turn your ship. Press %s to roll your ship.", out);
        break;
    }
}

void HintDisplayer::addThrustHint(std::vector<std::string>& out)
{
    // The sets differ by more than the wording: actions 3 and 4 belong to turning with keyboard
    // steering, but to thrust with mouse steering.
    switch (gameInput->getControlStyle().type)
    {
    case GameInput::ControlStyle::KeyboardSteering:
        addKeyHint(progress().keyboardThrust, "Press %s to control your ship's thrust.", out);
        break;
    case GameInput::ControlStyle::MouseSteering:
        addKeyHint(progress().mouseThrust, "Press %s to fly your ship.", out);
        break;
    }
}

void HintDisplayer::addTargetHints(std::vector<std::string>& out)
{
    const Entity* selected = selectedObject();
    if (!progress().selectDone)
    {
        // Shown once more in the frame the first object is selected.
        if (selected != nullptr)
            progress().selectDone = true;
        out.push_back(boost::str(boost::format("Press %s to select an object.") % keyName(GameInput::Select)));
    }
    // This hint never retires; it comes back whenever the selection is more than 500 away. An
    // unknown distance is -1 and gives no hint.
    if (selected != nullptr && hintDistance(selected, craft) > boostHintDistance)
        out.push_back(boost::str(boost::format("Hold %s to boost.") % keyName(GameInput::JumpBoost)));
}

void HintDisplayer::addResourceHint(std::vector<std::string>& out)
{
    // Tested before the craft's type, so the hint retires whatever the craft is. A total of 750
    // still shows it, 751 ends it, and spending the resources later does not bring it back.
    if (resourceTotal() > miningResourceLimit)
    {
        progress().miningDone = true;
        return;
    }
    const cp::EntityType* type = hintEntityType(craft);
    if (progress().miningDone || type == nullptr)
        return;
    if (type->is(droneType))
        out.push_back("Use your ship's mining lasers to gather resources from asteroids.");
    else
        out.push_back("Enter your drone and collect some resources.");
}

void HintDisplayer::addFoundShipHint(std::vector<std::string>& out)
{
    const cp::EntityType* type = hintEntityType(craft);
    // Uses the same limit as the mining hint, so this one can appear from 751 on, just when that
    // one retires. Flying something other than a drone retires it, but only while the total is
    // above the limit.
    if (resourceTotal() <= miningResourceLimit || type == nullptr)
        return;
    if (!type->is(droneType))
        progress().foundShipDone = true;
    else if (!progress().foundShipDone)
        out.push_back("Click on the flag on the top right to found a new ship.");
}

void HintDisplayer::addBuildHint(std::vector<std::string>& out)
{
    std::string reason;
    // Only the yes or no matters here; the text in reason is not shown.
    if (session->getPlayer()->canBuild(reason))
        out.push_back(
            boost::str(boost::format("Press %s to start building your ship.") % keyName(GameInput::BuildMode)));
}

void HintDisplayer::addEnterShipHint(std::vector<std::string>& out)
{
    Entity* selected = selectedObject();
    // The player's own craft can be the selected object, and there is no point in telling the
    // player to enter it.
    if (selected == nullptr || selected == craft)
        return;
    const auto* owner = selected->tryGet<cp::Owner>();
    const cp::EntityType* type = hintEntityType(selected);
    // The ship must belong to the player's own faction and be of a type that can be controlled.
    if (owner == nullptr || owner->getFactionIndex() != session->getPlayer()->getIndex() || type == nullptr ||
        !type->isControllable())
        return;
    const float distance = hintDistance(selected, craft);
    // Without this test the -1 of an unknown distance would pass as within 50 and bring up the key
    // to enter.
    if (distance < 0.0f)
        return;
    if (distance > enterShipDistance)
        out.push_back("Fly near your selected ship to enter it.");
    else
        out.push_back(
            boost::str(boost::format("Press %s to enter your selected ship.") % keyName(GameInput::EnterShip)));
}

void HintDisplayer::addStationHint(std::vector<std::string>& out)
{
    const cp::EntityType* type = hintEntityType(selectedObject());
    if (type != nullptr && type->is(stationType))
        out.push_back("Fly near a station dock to dock to the station.\n"
                      "You can see the docks when you're close to the station.");
}

void HintDisplayer::addMoneyHint(std::vector<std::string>& out)
{
    // Shown up to and including 999 and gone at 1000. No flag is kept, so it returns when the
    // money runs low again.
    if (session->getPlayer()->getMoney() <= moneyHintLimit)
        out.push_back("Sell resources at a resource depot to gain money.");
}

bool HintDisplayer::addKeyHint(ActionSet& actions, const std::string& format, std::vector<std::string>& out)
{
    std::string names;
    // Bound by reference so that the mark lands in the shared progress; on a copy it would be lost
    // by the next frame. With actions 5 and 6 open, holding 5 leaves only the name of 6 in the
    // same frame, and holding 6 later leaves names empty, which ends the hint.
    for (auto& [action, used] : actions)
    {
        if (gameInput->isDown(GameInput::Action(action)))
            used = true;
        else if (!used)
            names += (names.empty() ? "" : " ") + keyName(action);
    }
    if (names.empty())
        return false;
    // boost::format throws by default when the number of arguments does not match, so the format
    // must have exactly one placeholder.
    out.push_back(boost::str(boost::format(format) % names));
    return true;
}

void HintDisplayer::render(UIMenu& menu)
{
    if (hidden || hints.empty())
        return;
    std::string text;
    for (const std::string& hint : hints)
        text += (text.empty() ? "" : "\n\n") + hint;
    // The huge width keeps the measuring from wrapping, so only the line feeds in the text break
    // lines and the box fits the longest of them.
    const glm::vec2 size =
        TextRenderer(hintFontName, fontSize, false, false).measureText(text, std::numeric_limits<float>::max());
    const glm::vec2 screen = requireRendering("HintDisplayer").getResolution();
    // On a 1920 x 1080 screen a text of 400 x 100 is centred on (960, 918), its box runs from
    // (760, 868) to (1160, 968) and the border is 43.2 wide.
    const glm::vec2 centre(0.5f * screen.x, 0.85f * screen.y);
    const glm::vec2 boxLower = centre - size * 0.5f;
    const glm::vec2 boxUpper = centre + size * 0.5f;
    const float border = 0.04f * screen.y;

    // The first value is the alpha. The clear colour is black as well, so across the border only
    // the alpha changes, not the hue.
    const Color shade(0.4f, 0.0f, 0.0f, 0.0f);
    const Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    menu.fillRect(boxLower, boxUpper, shade, layer);
    // Bands along the four sides (corner colours top left, top right, bottom left, bottom right).
    menu.fillRect(glm::vec2(boxLower.x, boxLower.y - border), glm::vec2(boxUpper.x, boxLower.y),
                  {clear, clear, shade, shade}, layer);
    menu.fillRect(glm::vec2(boxLower.x, boxUpper.y), glm::vec2(boxUpper.x, boxUpper.y + border),
                  {shade, shade, clear, clear}, layer);
    menu.fillRect(glm::vec2(boxLower.x - border, boxLower.y), glm::vec2(boxLower.x, boxUpper.y),
                  {clear, shade, clear, shade}, layer);
    menu.fillRect(glm::vec2(boxUpper.x, boxLower.y), glm::vec2(boxUpper.x + border, boxUpper.y),
                  {shade, clear, shade, clear}, layer);
    // Corners: from the box corner to the two outer corners of its bands.
    const auto corner = [&](const glm::vec2& at, float dx, float dy) {
        // Shade at the box corner and clear at both outer points match the colours at the ends of
        // the neighbouring bands, so the fade carries on round the corner.
        menu.fillTriangle(at, glm::vec2(at.x + dx, at.y), glm::vec2(at.x, at.y + dy), {shade, clear, clear}, layer);
    };
    // The signs point away from the box: y grows downwards, so the top left corner goes by minus
    // the border in both directions.
    corner(boxLower, -border, -border);
    corner(glm::vec2(boxUpper.x, boxLower.y), border, -border);
    corner(glm::vec2(boxLower.x, boxUpper.y), -border, border);
    corner(boxUpper, border, border);

    menu.setFont(hintFontName, fontSize, false, false);
    menu.drawWrappedText(text, boxLower, boxUpper, TextAlignment::Top | TextAlignment::Center, ui::textColor(), layer);
}

Entity* HintDisplayer::selectedObject() const
{
    // The result can be null, and callers have to test it or pass it to helpers that do. The
    // player is not checked here, so it must exist.
    const ClientScene* scene = session->getScene();
    return scene != nullptr ? scene->getEntity(session->getPlayer()->getSelectedObject()) : nullptr;
}

unsigned HintDisplayer::resourceTotal() const
{
    return unsigned(session->getPlayer()->getResources().total());
}

std::string HintDisplayer::keyName(int action) const
{
    return gameInput->getKeyName(GameInput::Action(action));
}
