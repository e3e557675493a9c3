// The material tier of a block and the constants that come with it.
//
// Durability and value scale with the strength factor, prices with the cost
// factor, mass with the density and the output of system blocks with the
// efficiency factor. The constants live here in code, never in data files.
// A Material is a plain value: copy it freely, no locking needed.
#pragma once

#include "Utilities/Color.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The seven tiers, weakest first.
enum class MaterialType : int32_t
{
    Iron = 0,
    Titanium = 1,
    Devoriv = 2,
    Doredir = 3,
    Dizovo = 4,
    Divaroz = 5,
    Vantrel = 6,
};

class Material
{
public:
    // 0..6. Every constructor checks it; code that writes the field directly
    // gets std::runtime_error from the lookups below for a tier out of range.
    int32_t tier = 0;

    // Iron.
    Material() = default;
    // Throw std::invalid_argument "Invalid material type: <tier>" for a tier outside 0..6.
    explicit Material(int32_t tier);
    Material(MaterialType type);

    static bool isValid(int32_t tier);
    bool isValid() const;

    // 1.5 raised to the tier.
    float strengthFactor() const;
    // 1.35 (as a float) raised to the tier.
    float costFactor() const;
    // Mass per unit of a block's effective volume, relative to the block type's mass factor.
    double density() const;
    // Output multiplier of generators, shields and similar system blocks.
    double efficiencyFactor() const;
    // The display colour of the tier (alpha 255).
    Color getColor() const;
    // The colour new blocks of this tier get: a pale, darker shade of the display colour.
    Color getBlockColor() const;
    // "Iron", "Titanium", ...
    std::string getName() const;

    // The tier whose name equals the text, ignoring case (the text is not trimmed).
    // Throws std::runtime_error "unknown material '<text>'".
    static Material fromName(const std::string& name);
    // The seven tiers in ascending order.
    static std::vector<Material> all();

    auto operator<=>(const Material& other) const = default;
};

// The tier's name.
std::ostream& operator<<(std::ostream& stream, const Material& material);
