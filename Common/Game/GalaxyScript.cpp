#include "Game/GalaxyScript.h"

#include "Game/GalaxyBalancing.h"
#include "Scripting/CommonScriptAPI.h"
#include "Scripting/GameScript.h"

namespace galaxy_script
{

// The script keeps nothing of its API once the API is installed, so a
// temporary one serves.
template <typename T> T& temporary(T&& value)
{
    return value;
}

GalaxyBalancing balancing()
{
    return GalaxyBalancing(galaxyScript());
}

} // namespace galaxy_script

GameScript& galaxyScript()
{
    static GameScript script("data/scripts/lib/galaxy.lua", galaxy_script::temporary(CommonScriptAPI()));
    return script;
}

double getShipVolumeDeviation()
{
    return galaxy_script::balancing().getShipVolumeDeviation();
}

double getMaterialBeltSizeRadius()
{
    return galaxy_script::balancing().getMaterialBeltSizeRadius();
}

std::vector<float> getMaterialProbabilities(const Coordinates& sector)
{
    return galaxy_script::balancing().getMaterialProbabilities(sector);
}

double getCraftWeaponDPS(double value)
{
    return galaxy_script::balancing().getCraftWeaponDPS(value);
}

double getMaterialBeltRadius(const Material& material)
{
    return galaxy_script::balancing().getMaterialBeltRadius(material);
}

double getSectorRichnessFactor(const Coordinates& sector)
{
    return galaxy_script::balancing().getSectorRichnessFactor(sector);
}

double getSectorMaterialStrength(const Coordinates& sector)
{
    return galaxy_script::balancing().getSectorMaterialStrength(sector);
}

double getSectorShipVolume(const Coordinates& sector)
{
    return galaxy_script::balancing().getSectorShipVolume(sector);
}

std::pair<double, int> getSectorWeaponDPS(const Coordinates& sector)
{
    return galaxy_script::balancing().getSectorWeaponDPS(sector);
}

std::pair<double, int> getSectorMiningDPS(const Coordinates& sector)
{
    return galaxy_script::balancing().getSectorMiningDPS(sector);
}
