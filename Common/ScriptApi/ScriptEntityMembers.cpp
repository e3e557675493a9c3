// The members of ScriptEntity that native code uses and no Lua function
// reaches: the autopilot, the hangar's squads and the shield's timing.
#include "ScriptEntity.h"

#include "Components/ControlUnit.h"
#include "Components/Entity.h"
#include "Components/Hangar.h"
#include "Components/Shield.h"
#include "Components/StatsBonuses.h"

namespace
{

// The component of the handle's entity, or null when either is missing.
template <typename Component> Component* entityComponentOf(const ScriptEntity& handle)
{
    Entity* entity = handle.getEntity();
    return entity != nullptr ? entity->tryGet<Component>() : nullptr;
}

} // namespace

void ScriptEntity::flyTo(const glm::vec3& point)
{
    if (auto* control = entityComponentOf<cp::ControlUnit>(*this))
        control->flyTo(point);
}

std::optional<unsigned> ScriptEntity::addSquad(const std::string& name)
{
    cp::Hangar* hangar = getHangar();
    if (hangar == nullptr)
        return std::nullopt;
    return hangar->addSquad(name);
}

void ScriptEntity::removeSquad(int index)
{
    if (cp::Hangar* hangar = getHangar())
        hangar->removeSquad(unsigned(index));
}

void ScriptEntity::renameSquad(unsigned index, const std::string& name)
{
    if (cp::Hangar* hangar = getHangar())
        hangar->renameSquad(index, name);
}

std::vector<unsigned> ScriptEntity::getSquads() const
{
    std::vector<unsigned> indices;
    if (const cp::Hangar* hangar = getHangar())
        for (const auto& squad : hangar->getSquads())
            indices.push_back(squad.first);
    return indices;
}

cp::Hangar* ScriptEntity::getHangar() const
{
    return entityComponentOf<cp::Hangar>(*this);
}

std::optional<double> ScriptEntity::getShieldDurabilityRatio() const
{
    const auto* shield = entityComponentOf<cp::Shield>(*this);
    if (shield == nullptr)
        return std::nullopt;
    return shield->getDurabilityRatio();
}

std::optional<double> ScriptEntity::getShieldRechargeTime() const
{
    const auto* shield = entityComponentOf<cp::Shield>(*this);
    if (shield == nullptr)
        return std::nullopt;
    // The shield boosts its base time by the entity's bonuses, when it has any.
    return shield->getRechargeTime();
}
