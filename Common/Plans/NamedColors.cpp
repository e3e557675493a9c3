/*
 * Builds the colour names on demand and answers lookups from that one shared map, which callers
 * can also change through the returned reference.
 */
#include "NamedColors.h"

#include "Material.h"

#include "Persistence/ColorNameFile.h"

namespace gut
{

std::map<Color, std::string>& getNamedColors()
{
    static std::map<Color, std::string> names;
    if (!names.empty())
        return names;

    names = loadColorNames("data/rgb.txt");
    for (const Material& material : Material::all())
    {
        // Tiers are written in ascending order, so where two share a colour the higher tier's name
        // stays.
        const std::string name = material.getName();
        names[material.getColor()] = name;
        names[material.getColor().lighter(-0.3f)] = "Dark " + name;
        names[material.getBlockColor()] = name + " Ore";
    }
    return names;
}

std::string getColorName(const Color& color)
{
    const std::map<Color, std::string>& names = getNamedColors();
    // Unlike operator[], find adds no entry for an unnamed colour.
    const auto found = names.find(color);
    return found == names.end() ? std::string() : found->second;
}

} // namespace gut
