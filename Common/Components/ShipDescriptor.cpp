/*
 * Builds the ship's component list: the common craft set first, then the ship's own components,
 * scripts and client parts.
 */
#include "ShipDescriptor.h"

#include "Components/CraftComponentSets.h"
#include "Components/Engine.h"
#include "Components/HyperspaceEngine.h"
#include "Components/ShipSystem.h"
#include "Components/Thrusters.h"

namespace
{

constexpr int shipEntityType = 1;

} // namespace

ShipDescriptor::ShipDescriptor()
{
    cp::addCommonCraftComponents(*this, shipEntityType);
    addComponent(cp::ShipSystem());
    addComponent(cp::Engine());
    addComponent(cp::Thrusters());
    addComponent(cp::HyperspaceEngine());
    // Called from a constructor, this resolves to ShipDescriptor's version even when a derived
    // class overrides it.
    addScripts();
    addClientComponents();
}

void ShipDescriptor::addScripts()
{
    cp::addClientScriptsComponent(*this);
}
