// Styles invented from drawn descriptions, and the hashes that pin them: the
// description and the style are drawn from one Random of the seed, in that
// order, and the plan grows from the style with the same seed.
#pragma once

#include "Generation/CraftStyle.h"
#include "Generation/CraftStyleDescription.h"
#include "Generation/CraftStyleDescriptions.h"
#include "Generation/CraftStyleGenerator.h"
#include "Generation/GenerateCraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Utilities/Random.h"

#include <cstdint>
#include <string>
#include <vector>

enum class StyleKind
{
    ShipWithFlag,
    ShipWithoutFlag,
    Station,
};

inline std::string nameOf(StyleKind kind)
{
    switch (kind)
    {
    case StyleKind::ShipWithFlag:
        return "ship with flag";
    case StyleKind::ShipWithoutFlag:
        return "ship without flag";
    default:
        return "station";
    }
}

inline CraftStyleDescription drawDescription(StyleKind kind, Random& random)
{
    CraftStyleDescription description;
    if (kind == StyleKind::Station)
        makeStationStyleDescription(description, random);
    else
        makeShipStyleDescription(description, random, kind == StyleKind::ShipWithFlag);
    return description;
}

inline CraftStyle inventStyle(StyleKind kind, uint64_t seed)
{
    Random random{Seed(seed)};
    CraftStyleGenerator generator(random, drawDescription(kind, random));
    return generateCraftStyle(generator);
}

// Volume and block count of the plans grown from the invented styles.
constexpr float generatedPlanVolume = 2000.0f;
constexpr unsigned generatedPlanBlocks = 300;

struct GeneratedHashes
{
    uint64_t style = 0;
    uint64_t plan = 0;
    bool operator==(const GeneratedHashes&) const = default;
};

template <typename Value> uint64_t streamHash(const Value& value)
{
    DataStream stream;
    value.serialize(stream);
    return uint64_t(hashDataStream(stream, 0).value);
}

inline GeneratedHashes hashesOf(StyleKind kind, uint64_t seed)
{
    const CraftStyle style = inventStyle(kind, seed);
    PlanGenerator generator(style);
    const BlockPlan plan = generator.generate(Seed(seed), generatedPlanVolume, generatedPlanBlocks, true);
    return {streamHash(style), streamHash(plan)};
}

struct PinnedStyle
{
    StyleKind kind;
    uint64_t seed;
    GeneratedHashes hashes;
};

// They change only with a deliberate change of what is drawn or generated.
inline const std::vector<PinnedStyle> pinnedStyles = {
    {StyleKind::ShipWithFlag, 1, {12101175593579449676u, 4111354157283596954u}},
    {StyleKind::ShipWithFlag, 2, {13329759598848471721u, 7400283688317289675u}},
    {StyleKind::ShipWithFlag, 3, {321665235481120367u, 3043889826541697771u}},
    {StyleKind::ShipWithoutFlag, 1, {620757431449805188u, 6577535886098145588u}},
    {StyleKind::ShipWithoutFlag, 2, {5398616462717748908u, 6214424181014656424u}},
    {StyleKind::ShipWithoutFlag, 3, {9809484054243666020u, 10939434882521820569u}},
    {StyleKind::Station, 1, {6789143588447355325u, 10642116306350541529u}},
    {StyleKind::Station, 2, {615911954176558954u, 9528408782676118729u}},
    {StyleKind::Station, 3, {10182865986044571941u, 7249962731831680652u}},
};
