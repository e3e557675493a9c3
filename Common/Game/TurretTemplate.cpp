/*
 * Keeps a turret design as an inventory item that owns its weapons and crew. Copying clones both
 * components while moving only hands over pointers, so changing one template does not affect its
 * copies. Equality compares numbers such as size and heat within a tolerance and others exactly,
 * and stackKey hashes only what is compared exactly. The two must change together, or equal
 * templates could get different keys.
 */
#include "TurretTemplate.h"

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/Weapons.h"
#include "Game/InventoryItemFactory.h"
#include "Game/Weapon.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/Hashing.h"

#include <cmath>
#include <utility>

namespace turret_template_parts
{

// A template's components belong to no entity and no turret, whatever their
// source did.
template <typename Component> std::shared_ptr<Component> ownCloneOf(const Component& component)
{
    // The shared_ptr takes ownership of the raw clone at once, so it is freed even if the next
    // step throws. The cast relies on clone returning the type of its source.
    std::shared_ptr<Component> copy(static_cast<Component*>(component.clone()));
    copy->setEntity(nullptr);
    return copy;
}

std::shared_ptr<cp::Weapons> ownWeaponsOf(const cp::Weapons& weapons)
{
    std::shared_ptr<cp::Weapons> copy = ownCloneOf(weapons);
    copy->holder = nullptr;
    return copy;
}

constexpr float tolerance = 0.01f;

bool near(float a, float b)
{
    // The bound itself counts as near, a NaN never does. Nearness does not carry over: 1.000 and
    // 1.008 are near, 1.008 and 1.016 too, but 1.000 and 1.016 are not.
    return std::abs(a - b) <= tolerance;
}

// Chains values into one hash; texts enter with their length, so that two
// texts cannot run into each other.
class ExactFieldHash
{
public:
    // The hash so far seeds the next step, so the order of calls counts. It reads the raw bytes of
    // the value, which suits plain numbers but not types with pointers or padding; strings
    // therefore have their own overload.
    template <typename T> void add(const T& value) { hash = CityHash64WithSeed(&value, sizeof value, hash).value; }
    void add(const std::string& text)
    {
        // "ab" then "c" enters as 2, ab, 1, c, but "a" then "bc" as 1, a, 2, bc.
        add(text.size());
        hash = CityHash64WithSeed(text, hash).value;
    }
    uint64_t value() const { return uint64_t(hash); }

private:
    int64_t hash = 0;
};

// What sameShotKind compares before any number: projectile, beam or neither.
int32_t shotKindOf(const Weapon& weapon)
{
    return weapon.shot.getProjectile() ? 1 : weapon.shot.getBeam() ? 2 : 0;
}

// Every field that sameGrade and sameLook compare exactly.
void addExactFields(ExactFieldHash& hash, const Weapon& weapon)
{
    hash.add(weapon.material.tier);
    hash.add(weapon.rarity.value);
    hash.add(weapon.shots);
    hash.add(weapon.appearance);
    hash.add(weapon.visualSeed);
    hash.add(weapon.continuous);
    hash.add(weapon.seeker);
    hash.add(weapon.icon);
    hash.add(weapon.name);
    hash.add(weapon.prefix);
    hash.add(weapon.sound);
    hash.add(shotKindOf(weapon));
}

} // namespace turret_template_parts

// Both components exist from the start, because saving, loading and comparing dereference them
// without a test.
TurretTemplate::TurretTemplate() : weapons(std::make_shared<cp::Weapons>()), crew(std::make_shared<cp::Crew>())
{
}

// Needs an entity with Turret, Weapons and Crew components. Later changes to that turret do not
// reach the template.
TurretTemplate::TurretTemplate(const Entity& turretEntity)
    : size(turretEntity.get<cp::Turret>().size), turningSpeed(turretEntity.get<cp::Turret>().turningSpeed),
      weapons(turret_template_parts::ownWeaponsOf(turretEntity.get<cp::Weapons>())),
      crew(turret_template_parts::ownCloneOf(turretEntity.get<cp::Crew>()))
{
}

TurretTemplate::TurretTemplate(const TurretTemplate& other)
    : IInventoryItem(other), size(other.size), turningSpeed(other.turningSpeed),
      weapons(turret_template_parts::ownWeaponsOf(*other.weapons)), crew(turret_template_parts::ownCloneOf(*other.crew))
{
}

TurretTemplate& TurretTemplate::operator=(const TurretTemplate& other)
{
    if (this != &other)
    {
        // All cloning happens before this object is touched, so an exception leaves it as it was.
        // The next line then selects the move assignment.
        TurretTemplate copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Leaves the source with null weapons and crew; until it is assigned again it must not be copied,
// compared or saved.
TurretTemplate::TurretTemplate(TurretTemplate&& other) noexcept
    : IInventoryItem(other), size(other.size), turningSpeed(other.turningSpeed), weapons(std::move(other.weapons)),
      crew(std::move(other.crew))
{
}

TurretTemplate& TurretTemplate::operator=(TurretTemplate&& other) noexcept
{
    size = other.size;
    turningSpeed = other.turningSpeed;
    // Swapping gives the source this object's former components and makes self-assignment
    // harmless.
    std::swap(weapons, other.weapons);
    std::swap(crew, other.crew);
    return *this;
}

TurretTemplate::~TurretTemplate() = default;

void TurretTemplate::serialize(IOutDataStream& stream) const
{
    // The order is the stored format: deserialize reads the same sequence, so a new field needs
    // the same place in both.
    IInventoryItem::serialize(stream);
    stream << size;
    stream << turningSpeed;
    stream << *weapons;
    stream << *crew;
}

void TurretTemplate::deserialize(IInDataStream& stream)
{
    IInventoryItem::deserialize(stream);
    stream >> size;
    stream >> turningSpeed;
    // Fills the existing components instead of replacing them, so both pointers must be set.
    stream >> *weapons;
    stream >> *crew;
}

int TurretTemplate::getItemType() const
{
    return int(InventoryItemType::TurretTemplate);
}

bool TurretTemplate::isStackable() const
{
    return false;
}

bool TurretTemplate::equals(const IInventoryItem& other) const
{
    if (!isSameKindAs(other))
        return false;
    // The cast is checked as well, and an item of another class counts as unequal.
    const auto* turret = dynamic_cast<const TurretTemplate*>(&other);
    return turret != nullptr && sameFieldsAs(*turret);
}

IInventoryItem::StackKey TurretTemplate::stackKey() const
{
    turret_template_parts::ExactFieldHash hash;
    hash.add(getItemType());
    hash.add(isStackable());
    for (const auto& [profession, count] : crew->getMemberMap())
    {
        hash.add(profession);
        hash.add(count);
    }
    hash.add(weapons->coolingType);
    hash.add(weapons->getWeapons().size());
    for (const Weapon& weapon : weapons->getWeapons())
        turret_template_parts::addExactFields(hash, weapon);
    // The size stays out of the hash, since 1.000 and 1.005 count as equal but would hash
    // differently; it travels beside it with its tolerance. Turning speed and heat numbers are
    // left out altogether, so equal keys do not prove equality.
    return {hash.value(), size, turret_template_parts::tolerance};
}

bool TurretTemplate::sameFieldsAs(const TurretTemplate& other) const
{
    using turret_template_parts::near;
    return near(size, other.size) && near(turningSpeed, other.turningSpeed) && *crew == *other.crew &&
           sameWeaponsAs(other);
}

bool TurretTemplate::sameWeaponsAs(const TurretTemplate& other) const
{
    using turret_template_parts::near;
    const cp::Weapons& mine = *weapons;
    const cp::Weapons& theirs = *other.weapons;
    if (!near(mine.maxHeat, theirs.maxHeat) || !near(mine.heatPerShot, theirs.heatPerShot) ||
        !near(mine.coolingRate, theirs.coolingRate) || mine.coolingType != theirs.coolingType)
        return false;
    const std::vector<Weapon>& list = mine.getWeapons();
    const std::vector<Weapon>& otherList = theirs.getWeapons();
    if (list.size() != otherList.size())
        return false;
    // Compared position by position: the same weapons in another order make the templates differ.
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (!list[i].propertiesEqual(otherList[i]))
            return false;
    }
    return true;
}

std::shared_ptr<IInventoryItem> TurretTemplate::clone() const
{
    return std::make_shared<TurretTemplate>(*this);
}

Rarity TurretTemplate::getRarity() const
{
    // The template stores no rarity of its own; it follows from the weapons.
    return weapons->getRarity();
}

// Needed for its construction during static initialization, although nothing here uses it by name.
const InventoryItemRegistrar<TurretTemplate> turretTemplateKind(InventoryItemType::TurretTemplate);
