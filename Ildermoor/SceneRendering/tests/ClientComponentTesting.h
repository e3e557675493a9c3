// Stand-ins for the sound system's client components (10201 to 10204),
// whose classes live outside this folder: while a StandInSoundMakers lives,
// the client factory makes a StandInSound of the id for each of them; then
// the makers from before come back.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/ClientComponentMakers.h"

#include <array>
#include <cstddef>

template <cp::ComponentType Type> class StandInSound final : public cp::BaseComponent
{
public:
    static constexpr cp::ComponentType componentType = Type;

    StandInSound() : BaseComponent(nullptr, Type) {}
    cp::BaseComponent* clone() const override { return new StandInSound(); }
};

class StandInSoundMakers
{
public:
    StandInSoundMakers()
    {
        for (std::size_t i = 0; i < types.size(); ++i)
            previous[i] = cp::setClientComponentMaker(types[i], makers[i]);
    }
    ~StandInSoundMakers()
    {
        for (std::size_t i = 0; i < types.size(); ++i)
            cp::setClientComponentMaker(types[i], previous[i]);
    }
    StandInSoundMakers(const StandInSoundMakers&) = delete;
    StandInSoundMakers& operator=(const StandInSoundMakers&) = delete;

private:
    template <cp::ComponentType Type> static cp::BaseComponent* make() { return new StandInSound<Type>(); }

    static constexpr std::array<cp::ComponentType, 4> types = {
        cp::ComponentType::WeaponSound, cp::ComponentType::EngineSound, cp::ComponentType::ShieldAmbientSound,
        cp::ComponentType::PlacementSounds};
    static constexpr std::array<cp::ClientComponentMaker, 4> makers = {
        make<cp::ComponentType::WeaponSound>, make<cp::ComponentType::EngineSound>,
        make<cp::ComponentType::ShieldAmbientSound>, make<cp::ComponentType::PlacementSounds>};
    std::array<cp::ClientComponentMaker, 4> previous{};
};
