#include "AnisotropyLimit.h"

#include "Utilities/StringUtilities.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace
{

bool isSoftwareRenderer(const std::string& renderer)
{
    const std::string name = toLower(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (contains(name, software))
            return true;
    return false;
}

// The player's number; none for a text that is not one whole.
std::optional<float> readLimit(const char* variable)
{
    char* end = nullptr;
    const float limit = std::strtof(variable, &end);
    if (*end != '\0' || std::isnan(limit))
        return std::nullopt;
    return limit;
}

// What an unset variable gives; a non-empty preface (ending in ": ") says why
// the variable was not taken and opens the line.
AnisotropyLimit limitWithoutThePlayers(const std::string& renderer, const std::string& preface)
{
    if (!isSoftwareRenderer(renderer))
        return {std::nullopt, preface.empty() ? "" : preface + "anisotropy not capped"};
    const std::string capped = "capped at 1 on the software renderer \"" + renderer +
                               "\": above 1 it samples every texel under a pixel, which can stall a frame for "
                               "seconds (VANTREL_MAX_ANISOTROPY sets another cap)";
    return {1.0f, preface.empty() ? "Anisotropy " + capped : preface + "anisotropy " + capped};
}

} // namespace

AnisotropyLimit chooseAnisotropyLimit(const std::string& renderer, const char* variable)
{
    if (variable == nullptr || *variable == '\0')
        return limitWithoutThePlayers(renderer, "");
    if (const std::optional<float> limit = readLimit(variable))
        return {limit, ""};
    return limitWithoutThePlayers(renderer, "VANTREL_MAX_ANISOTROPY=" + std::string(variable) + " is no number: ");
}
