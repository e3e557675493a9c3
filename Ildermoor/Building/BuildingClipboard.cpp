/*
 * Hands out one process-wide slot, created empty on the first call.
 */
#include "BuildingClipboard.h"

#include "Persistence/Serializable.h"

std::shared_ptr<Serializable>& getBuildingClipboard()
{
    static std::shared_ptr<Serializable> clipboard;
    return clipboard;
}
