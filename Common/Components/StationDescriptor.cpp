/*
 * Assembles a station's components in its constructor; the virtual addScripts called there runs
 * this class's version, even while a derived object is being built.
 */
#include "StationDescriptor.h"

#include "Components/CraftComponentSets.h"
#include "Components/DockingPositions.h"

namespace
{

constexpr int stationEntityType = 3;

} // namespace

StationDescriptor::StationDescriptor()
{
    cp::addCommonCraftComponents(*this, stationEntityType);
    addComponent(cp::DockingPositions());
    addScripts();
    addClientComponents();
}

void StationDescriptor::addScripts()
{
    cp::addClientScriptsComponent(*this);
}
