/*
 * Keeps the constants of the tiers in one table indexed by tier and computes the strength and cost
 * factors as powers. Constructors go through checkedTier, which reports a bad argument, while the
 * table lookups go through constantsOf, which catches a bad tier written straight into the field.
 * The two power factors use neither check and give a number for a tier out of range too.
 */
#include "Material.h"

#include "Utilities/ColorHSV.h"
#include "Utilities/Format.h"
#include "Utilities/StringUtilities.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace
{

constexpr int32_t tierCount = 7;

struct TierConstants
{
    const char* name;
    double density;
    double efficiencyFactor;
    float red, green, blue;
};

// The row number is the tier, so the order must follow MaterialType. Too few rows would still
// compile and leave the remaining ones with a null name.
constexpr TierConstants tiers[tierCount] = {
    {"Iron", 1.7, 1.0, 1.0f, 0.7f, 0.5f},     {"Titanium", 1.0, 1.1, 1.0f, 1.0f, 1.0f},
    {"Devoriv", 1.1, 1.25, 0.3f, 1.0f, 0.3f}, {"Doredir", 0.7, 1.45, 0.3f, 0.6f, 1.0f},
    {"Dizovo", 0.9, 1.7, 1.0f, 1.0f, 0.3f},   {"Divaroz", 1.5, 2.0, 1.0f, 0.5f, 0.2f},
    {"Vantrel", 1.2, 2.35, 0.98f, 0.0f, 0.0f},
};

// The constants of a tier; a raw tier out of range is a program fault, not bad input.
const TierConstants& constantsOf(int32_t tier)
{
    if (!Material::isValid(tier))
        throw std::runtime_error(ut::format("unknown material type %i", tier));
    return tiers[tier];
}

int32_t checkedTier(int32_t tier)
{
    if (!Material::isValid(tier))
        throw std::invalid_argument("Invalid material type: " + std::to_string(tier));
    return tier;
}

} // namespace

Material::Material(int32_t tier) : tier(checkedTier(tier))
{
}

// Delegates to the integer constructor so that an out-of-range number cast to the enum is rejected
// as well.
Material::Material(MaterialType type) : Material(static_cast<int32_t>(type))
{
}

bool Material::isValid(int32_t tier)
{
    return tier >= 0 && tier < tierCount;
}

bool Material::isValid() const
{
    return isValid(tier);
}

float Material::strengthFactor() const
{
    // Tier 0 gives 1 and tier 3 gives 1.5 * 1.5 * 1.5 = 3.375.
    return float(std::pow(1.5, tier));
}

float Material::costFactor() const
{
    // The base is the float 1.35 widened, not the double 1.35: prices depend on it.
    return float(std::pow(double(1.35f), tier));
}

double Material::density() const
{
    return constantsOf(tier).density;
}

double Material::efficiencyFactor() const
{
    return constantsOf(tier).efficiencyFactor;
}

Color Material::getColor() const
{
    const TierConstants& constants = constantsOf(tier);
    return Color(constants.red, constants.green, constants.blue);
}

Color Material::getBlockColor() const
{
    const Color color = getColor();
    // A grey has no hue to keep; it is only darkened, alpha included.
    if (color.r == color.g && color.g == color.b)
        return color * 0.75f;

    float hue = 0.0f, saturation = 0.0f, value = 0.0f;
    color.toHSV(hue, saturation, value);
    // Only the hue is carried over unchanged: saturation is fixed at 0.15 and the value falls to
    // three quarters.
    return ColorHSV(hue, 0.15f, 0.75f * value);
}

std::string Material::getName() const
{
    return constantsOf(tier).name;
}

Material Material::fromName(const std::string& name)
{
    const std::string wanted = toLower(name);
    for (int32_t tier = 0; tier < tierCount; ++tier)
    {
        // Both sides are lowered, so "IRON" finds tier 0.
        if (toLower(tiers[tier].name) == wanted)
            return Material(tier);
    }
    throw std::runtime_error("unknown material '" + name + "'");
}

std::vector<Material> Material::all()
{
    std::vector<Material> materials;
    for (int32_t tier = 0; tier < tierCount; ++tier)
        materials.emplace_back(tier);
    return materials;
}

std::ostream& operator<<(std::ostream& stream, const Material& material)
{
    return stream << material.getName();
}
