/*
 * Writes a weapon to a data stream and reads it back. The plain fields go first in a fixed order,
 * then a one-byte tag telling a projectile from a beam, then the shot itself. No field names are
 * written here, so both operators must list the same fields in the same order.
 */
#include "Weapon.h"

#include "Persistence/GameValueEncoding.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/PlanValueEncoding.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Scene/ShotPersistence.h"

namespace weaponStreamForm
{
// Stored in every written weapon: swapping the two numbers would make the reader take an old beam
// for a projectile.
constexpr uint8_t projectileTag = 0;
constexpr uint8_t beamTag = 1;

// Without a beam the holder must hold a projectile, which is dereferenced unchecked.
void writeHeldShot(IOutDataStream& stream, const ShotHolder& shot)
{
    if (const Beam* beam = shot.getBeam())
    {
        stream << beamTag;
        writeShot(stream, *beam);
        return;
    }
    stream << projectileTag;
    writeShot(stream, *shot.getProjectile());
}

// The shot is read aside and held only when complete, so a damaged one
// leaves the held shot as it was.
void readHeldShot(IInDataStream& stream, ShotHolder& shot)
{
    // A tag other than the two, say 2, matches neither branch: the held shot stays.
    uint8_t tag = 0;
    stream >> tag;
    if (tag == projectileTag)
    {
        Projectile projectile;
        stream >> projectile;
        shot.setProjectile(projectile);
    }
    else if (tag == beamTag)
    {
        Beam beam;
        stream >> beam;
        shot.setBeam(beam);
    }
}
} // namespace weaponStreamForm

IOutDataStream& operator<<(IOutDataStream& stream, const Weapon& weapon)
{
    stream << weapon.material << weapon.rarity << weapon.localPosition << weapon.shotPosition;
    stream << weapon.fireDelay << weapon.reach << weapon.recoil << weapon.shieldPenetration;
    stream << weapon.shots << weapon.appearance << weapon.visualSeed << weapon.continuous << weapon.seeker;
    stream << weapon.icon << weapon.name << weapon.prefix << weapon.sound;
    weaponStreamForm::writeHeldShot(stream, weapon.shot);
    return stream;
}

// Fields are read straight into the given weapon, replacing what it had.
IInDataStream& operator>>(IInDataStream& stream, Weapon& weapon)
{
    stream >> weapon.material >> weapon.rarity >> weapon.localPosition >> weapon.shotPosition;
    stream >> weapon.fireDelay >> weapon.reach >> weapon.recoil >> weapon.shieldPenetration;
    stream >> weapon.shots >> weapon.appearance >> weapon.visualSeed >> weapon.continuous >> weapon.seeker;
    stream >> weapon.icon >> weapon.name >> weapon.prefix >> weapon.sound;
    weaponStreamForm::readHeldShot(stream, weapon.shot);
    return stream;
}
