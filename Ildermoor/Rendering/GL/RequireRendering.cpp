/*
 * Turns a null Rendering instance into an exception that names the caller, so the reference
 * returned needs no check.
 */
#include "RequireRendering.h"

#include "Rendering.h"

#include <stdexcept>
#include <string>

Rendering& requireRendering(const char* user)
{
    Rendering* rendering = Rendering::getInstance();
    if (rendering == nullptr)
        throw std::runtime_error(std::string(user) + ": no Rendering object to draw with");
    return *rendering;
}
