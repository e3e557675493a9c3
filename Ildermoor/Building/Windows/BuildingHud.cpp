/*
 * Creates the building mode elements once, as children, and then switches the whole group on or
 * off by the player's state. Each update asks isBuilding() and either hides the container or shows
 * it and passes the update on to the children. Key presses and releases open and close single
 * windows, independently of that switch.
 */
#include "BuildingHud.h"

#include "BuildingColorsWindow.h"
#include "BuildingControls.h"
#include "BuildingShapesWindow.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerState.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"

#include <SDL2/SDL_keycode.h>

BuildingHud::BuildingHud(UIMenu* menu, Session* session) : menu(menu), session(session)
{
    // Stays hidden until an update finds the player building.
    hidden = true;
    savedShipsWindow = static_cast<SavedShipsWindow*>(appendChild(new SavedShipsWindow(menu, session)));
    // The utilities receive this HUD while the window pointers set further down are still null, so
    // their constructor must not rely on them.
    utilities = static_cast<BuildingUtilities*>(appendChild(new BuildingUtilities(menu, session, this)));
    shapesWindow = static_cast<BuildingShapesWindow*>(appendChild(new BuildingShapesWindow(menu, session)));
    shapesWindow->hide();
    stats = static_cast<BuildingStats*>(appendChild(new BuildingStats(session)));
    colorsWindow = static_cast<BuildingColorsWindow*>(appendChild(new BuildingColorsWindow(menu, session)));
    colorsWindow->hide();
    inventory = static_cast<BuildingInventory*>(appendChild(new BuildingInventory(menu, session)));
    // Needs no hide() here, as the hotkey window hides itself when constructed.
    controls = static_cast<BuildingControls*>(appendChild(new BuildingControls(menu)));
}

void BuildingHud::update()
{
    // Noted before the check, so updates that arrive while nobody is building count too.
    record.noteUpdate();
    if (!isBuilding())
    {
        hide();
        return;
    }
    show();
    UIContainer::update();
}

bool BuildingHud::isBuilding() const
{
    // The tests run from the outside in, so a missing session, player, craft or plan each gives
    // false instead of a null access.
    if (session == nullptr || session->getPlayer() == nullptr ||
        session->getPlayer()->getStateKind() != PlayerState::building)
        return false;
    const Entity* craft = session->getCraft();
    const auto* plan = craft != nullptr ? craft->tryGet<cp::Plan>() : nullptr;
    return plan != nullptr && !plan->isEmpty();
}

bool BuildingHud::onKeyDown(int key)
{
    // With a modifier held, the window keys are skipped, and only Escape can still be handled
    // below.
    if (!isModifierHeld())
    {
        if (isShapesKey(key))
        {
            shapesWindow->show();
            return true;
        }
        if (isColorsKey(key))
        {
            colorsWindow->show();
            return true;
        }
        if (isInventoryKey(key))
        {
            inventory->showWindow();
            return true;
        }
        if (key == SDLK_F1)
        {
            controls->show();
            return true;
        }
    }
    if (key != SDLK_ESCAPE)
        return false;
    // One press closes one window: with both open, the first Escape hides the colours and the
    // second the shapes.
    if (!colorsWindow->hidden)
    {
        colorsWindow->hide();
        return true;
    }
    if (!shapesWindow->hidden)
    {
        shapesWindow->hide();
        return true;
    }
    return false;
}

void BuildingHud::onKeyUp(int key)
{
    if (isModifierHeld())
        return;
    // These tests are separate, unlike the early returns on key down: a key bound to both shapes
    // and colours opens only the shapes window but hides both on release.
    if (isShapesKey(key))
        shapesWindow->hide();
    if (isColorsKey(key))
        colorsWindow->hide();
    if (isInventoryKey(key))
        inventory->hideWindow();
    if (key == SDLK_F1)
        controls->hide();
}

bool BuildingHud::isModifierHeld()
{
    // Without an input instance no modifier counts as held, so the window keys still work.
    Input* input = Input::getInstance();
    return input != nullptr && input->isModifierDown();
}

bool BuildingHud::isShapesKey(int key)
{
    return GameInput::instance().isBoundTo(GameInput::ShowShapes, key, GameInput::keyboard);
}

bool BuildingHud::isColorsKey(int key)
{
    return GameInput::instance().isBoundTo(GameInput::ShowColors, key, GameInput::keyboard);
}

bool BuildingHud::isInventoryKey(int key)
{
    return GameInput::instance().isBoundTo(GameInput::ShowInventory, key, GameInput::keyboard);
}
