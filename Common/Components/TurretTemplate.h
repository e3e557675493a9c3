// A turret to be built: its edge length, its turning speed, and the weapons
// and crew it brings, each a component without entity. A copy owns clones of
// both, so changing the copy's weapons or crew leaves the source as it was.
//
// Threads: whoever holds it; no lock.
#pragma once

#include <memory>

class Entity;

namespace cp
{

class Crew;
class Weapons;

class TurretTemplate
{
public:
    // Size 0, turning speed 1, empty weapons and crew.
    TurretTemplate();
    // The size and turning speed of the entity's turret and clones of its
    // weapons and crew; throws the component lookup's error when one is missing.
    explicit TurretTemplate(Entity& turretEntity);
    TurretTemplate(const TurretTemplate& other);
    TurretTemplate& operator=(const TurretTemplate& other);
    ~TurretTemplate();

    Weapons& getWeapons() const { return *weapons; }
    Crew& getCrew() const { return *crew; }

    float size = 0.0f;
    float turningSpeed = 1.0f;

private:
    std::shared_ptr<Weapons> weapons;
    std::shared_ptr<Crew> crew;
};

} // namespace cp
