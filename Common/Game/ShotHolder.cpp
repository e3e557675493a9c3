/*
 * Replaces the held shot by building a full copy first, then pointing the typed views at it and
 * only then letting the owner drop the old shot; copying a holder runs through the same setters,
 * so self-assignment keeps an equal shot.
 */
#include "ShotHolder.h"

#include "Scene/Beam.h"
#include "Scene/Projectile.h"

ShotHolder::ShotHolder()
{
    setProjectile(Projectile());
}

ShotHolder::ShotHolder(const ShotHolder& other)
{
    *this = other;
}

ShotHolder& ShotHolder::operator=(const ShotHolder& other)
{
    if (other.beam)
        setBeam(*other.beam);
    else
        setProjectile(*other.projectile);
    return *this;
}

ShotHolder::~ShotHolder() = default;

void ShotHolder::setProjectile(const Projectile& source)
{
    // The copy is made before the old shot goes, since the source may be it.
    auto copy = std::make_unique<Projectile>(source);
    projectile = copy.get();
    beam = nullptr;
    shot = std::move(copy);
}

void ShotHolder::setBeam(const Beam& source)
{
    auto copy = std::make_unique<Beam>(source);
    beam = copy.get();
    projectile = nullptr;
    shot = std::move(copy);
}
