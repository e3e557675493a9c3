// Writes the entity records of valid craft descriptors into the folder given
// as the only argument: the seed corpus of ShipDescriptorFuzz. Plain and
// filled ships, a station and turrets, so that every logic component's full
// form appears at least once.

#include "Components/Crew.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/TurretDescriptor.h"
#include "Components/Weapons.h"
#include "Game/TurretTemplate.h"
#include "Game/Weapon.h"
#include "Persistence/DataStream.h"
#include "Persistence/FileHelpers.h"
#include "Plans/BlockPlan.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <string>

namespace
{

// A ship of three hull blocks in a row with a crew of four.
ShipDescriptor filledShip()
{
    ShipDescriptor ship;
    ship.index = 17;
    BlockPlan plan;
    for (int i = 0; i < 3; ++i)
        plan.addBlock(glm::vec3(float(i), 0.0f, 0.0f), glm::vec3(1.0f), i - 1, i, Color(0xFF808080u), Material(0),
                      Matrix(), 1);
    ship.get<cp::Plan>().setPlan(plan);
    auto& crew = ship.get<cp::Crew>();
    crew.setMaxSize(cp::Crew::unbounded);
    crew.addMembers(4, 1);
    return ship;
}

TurretDescriptor armedTurret()
{
    TurretTemplate blueprint;
    blueprint.size = 2.0f;
    blueprint.turningSpeed = 3.0f;
    Weapon gun;
    gun.name = "Gun";
    blueprint.getWeapons().addWeapon(gun);
    return TurretDescriptor(blueprint);
}

void write(const boost::filesystem::path& file, const EntityDescriptor& descriptor)
{
    DataStream stream;
    descriptor.serialize(stream);
    const StreamBytes bytes = stream.getBuffer();
    writeFile(file, std::string(bytes.begin(), bytes.end()));
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: ShipDescriptorSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];
    write(folder / "ship.bin", ShipDescriptor());
    write(folder / "filled-ship.bin", filledShip());
    write(folder / "station.bin", StationDescriptor());
    write(folder / "turret.bin", TurretDescriptor());
    write(folder / "armed-turret.bin", armedTurret());
    return 0;
}
