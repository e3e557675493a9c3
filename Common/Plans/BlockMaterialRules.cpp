/*
 * Answers whether a block type may be made of a material by searching a flat list of forbidden
 * pairs. The list names only what is refused, so an id or tier it does not mention is allowed. A
 * new rule needs only another forbid call in makeForbiddenPairs.
 */
#include "Plans/BlockMaterialRules.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gut
{

namespace
{

using ForbiddenPair = std::pair<int, int32_t>;

std::vector<ForbiddenPair> makeForbiddenPairs()
{
    constexpr int hangar = 10, armor = 8, shieldGenerator = 50, energyContainer = 51, generator = 52,
                  integrityFieldGenerator = 53, computerCore = 54;
    const std::vector<int> reflectors = {180, 181, 182, 183, 184};
    const std::vector<int> armors = {armor, 104, 105, 106, 107};

    std::vector<ForbiddenPair> pairs;
    const auto forbid = [&pairs](MaterialType material, const std::vector<int>& ids)
    {
        for (int id : ids)
            pairs.emplace_back(id, static_cast<int32_t>(material));
    };
    forbid(MaterialType::Iron,
           {generator, shieldGenerator, energyContainer, integrityFieldGenerator, computerCore, hangar});
    forbid(MaterialType::Iron, reflectors);
    forbid(MaterialType::Titanium, {shieldGenerator, computerCore, hangar});
    forbid(MaterialType::Titanium, reflectors);
    forbid(MaterialType::Devoriv, {hangar, computerCore});
    // Adds five ids to the two above, so Devoriv ends up with seven forbidden block types.
    forbid(MaterialType::Devoriv, armors);
    forbid(MaterialType::Dizovo, armors);
    forbid(MaterialType::Divaroz, {shieldGenerator, integrityFieldGenerator, computerCore});
    forbid(MaterialType::Vantrel, armors);
    return pairs;
}

} // namespace

bool isBlockMaterialAllowed(int blockTypeId, const Material& material)
{
    // Built by the first call; the language makes threads that arrive meanwhile wait for it. With
    // 39 pairs a linear search is enough.
    static const std::vector<ForbiddenPair> forbidden = makeForbiddenPairs();
    return std::find(forbidden.begin(), forbidden.end(), ForbiddenPair(blockTypeId, material.tier)) == forbidden.end();
}

} // namespace gut
